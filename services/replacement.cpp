#include "services/replacement.h"

#include "platform/os_files.h"
#include "services/files.h"

// The new file: the directory part of the name it is to replace, then
// KEYFEEDx.$$$ with x the first of A to Z that no file has (one left by a
// machine that stopped mid-write is passed over). Empty when none is made,
// so that no other file is ever removed in its stead. Room for a name of
// kFileNameMaxBytes that ends in its directory's "\" and the file name.
static const char kNewFileName[] = "KEYFEEDA.$$$";
static char new_name[kFileNameMaxBytes + sizeof kNewFileName];
const uint16_t kNewFileLetter = 7;

// DOS 2 has no call that creates only a file that is not there (5Bh came
// with DOS 3), so a name counts as free when opening it says no such file;
// nothing else runs between that open and the create. Kept out of line:
// inlined into its one caller it costs KEYMACRO bytes.
__attribute__((noinline)) uint16_t replacement_create(const char* name) {
  char* file_name = new_name;
  for (char* to = new_name; (*to++ = *name++) != 0;)
    if (to[-1] == '\\' || to[-1] == ':') file_name = to;
  __builtin_memcpy(file_name, kNewFileName, sizeof kNewFileName);
  uint16_t result;
  for (; file_name[kNewFileLetter] <= 'Z'; ++file_name[kNewFileLetter]) {
    if (os_open_read_only(new_name, result)) {
      os_close(result);
      continue;
    }
    if (result == kErrorFileNotFound && os_create(new_name, result)) return result;
    break;
  }
  new_name[0] = 0;
  return 0;
}

// DOS renames onto no existing file: a file of the name that can not be
// removed (read-only, a directory) makes the rename fail, and it stays.
// The delete of an empty name fails at once.
bool replacement_finish(const char* name, bool complete) {
  if (complete) {
    os_delete(name);
    if (os_rename(new_name, name)) return true;
  }
  os_delete(new_name);
  return false;
}
