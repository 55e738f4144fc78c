#include "services/replacement.h"

#include "platform/os_files.h"
#include "platform/os_probe.h"
#include "platform/os_program.h"
#include "services/files.h"

volatile uint8_t write_error_flag;
const char* replacement_holder;

// The new file and the old one's name while it is aside: the directory part
// of the name they are for, then a template whose letter (kNameLetter) is
// the first of A to Z that names nothing there (one left by a machine that
// stopped mid-write is passed over). Empty when none is found, so that no
// other file is ever removed in their stead. Room for a name of
// kFileNameMaxBytes that ends in its directory's "\" and the file name.
static const char kNewFileName[] = "KEYFEEDA.$$$";
static const char kAsideFileName[] = "KEYFEEDA.OLD";
static char new_name[kFileNameMaxBytes + sizeof kNewFileName];
static char aside_name[kFileNameMaxBytes + sizeof kNewFileName];
const uint16_t kNameLetter = 7;

// True when the call succeeded and no critical error was answered in it
// (an ignore claims success); the flag is cleared for the next call.
static bool settled(bool call_succeeded) {
  bool clean = write_error_flag == 0;
  write_error_flag = 0;
  return call_succeeded && clean;
}

// The rename, settled; one call for the four renames of a replacement.
__attribute__((noinline)) static bool renamed(const char* from, const char* to) {
  return settled(os_rename(from, to));
}

// DOS 2 has no call that creates only a file that is not there (5Bh came
// with DOS 3), so a name counts as free when opening it says no such file;
// nothing else runs between that open and the create or rename. A name
// that opens, or is refused (a directory), is passed over; any other
// answer (no handle free, a critical error) finds no name. A named file
// that is there opens, so it is never taken; one that is not there may be
// the name taken, in another spelling (keyfeeda.$$$, KEYFEEDAX.$$$: DOS
// cuts a base past 8 bytes): the finish knows it by the name opening.
__attribute__((noinline)) static bool free_name(char* to, const char* name, const char* pattern) {
  char* file_name = to;
  for (char* p = to; (*p++ = *name++) != 0;)
    if (p[-1] == '\\' || p[-1] == ':') file_name = p;
  __builtin_memcpy(file_name, pattern, sizeof kNewFileName);
  for (; file_name[kNameLetter] <= 'Z'; ++file_name[kNameLetter]) {
    uint16_t result;
    if (os_open_read_only(to, result)) {
      os_close(result);
      continue;
    }
    if (!settled(true)) break;
    if (result == kErrorAccessDenied) continue;
    if (result == kErrorFileNotFound) return true;
    break;
  }
  to[0] = 0;
  return false;
}

// Whether the write's handler is installed: from the name's checks or the
// create to the finish, once.
static bool answering;
// The Ctrl+C checking the program had before the create.
static uint8_t break_checking;

void replacement_begin() {
  if (answering) return;
  answering = true;
  os_install_write_error_handler();
  write_error_flag = 0;
}

void replacement_reset() { answering = false; }

// The checking comes back last: a Ctrl+C typed meanwhile ends the program
// at DOS's next call, with every file in its place.
static void replacement_end() {
  answering = false;
  os_restore_critical_error_handler();
  os_swap_break_checking(break_checking);
}

// The named file's attributes as the create found them, and whether it
// was there: the finish takes them, nothing having run between.
static uint16_t old_attributes;
static bool old_there;

// The named file must not be there, or be a file that is not read-only and
// opens for writing (DOSBox reports no host file read-only); the drive
// must hold the new file beside the old one (DOSBox writes a file past a
// full disk's end over its root directory). A critical error answered in
// the name's checks so far, or in this call, fails it.
static bool may_replace(const char* name, uint16_t length) {
  old_there = os_get_attributes(name, old_attributes);
  if (!settled(true)) return false;
  if (old_there) {
    uint16_t handle;
    if ((old_attributes & (kAttributeReadOnly | kAttributeDirectory)) || !os_open_read_write(name, handle))
      return false;
    os_close(handle);
  } else if (old_attributes != kErrorFileNotFound) {
    return false;
  }
  return os_drive_holds(name, length);
}

// From the create on, DOS checks for Ctrl+C at console calls only, so that
// BREAK ON can not end the program between two renames.
__attribute__((noinline)) uint16_t replacement_create(const char* name, uint16_t length) {
  replacement_begin();
  replacement_holder = nullptr;
  break_checking = os_swap_break_checking(0);
  uint16_t result;
  if (may_replace(name, length) && free_name(new_name, name, kNewFileName) && os_create(new_name, result))
    return result;
  new_name[0] = 0;
  replacement_end();
  return 0;
}

// The closed file's bytes read back one a call, and then its end: a read
// that gives no byte right after the last one written. What a write that
// claimed success without writing (a full host disk under DOSBox) leaves
// out shows here, and so does a byte more than was written.
static bool new_file_whole(const ByteView& written) {
  uint16_t handle;
  if (!os_open_read_only(new_name, handle)) return false;
  uint16_t count;
  bool whole;
  const uint8_t* p = written.data;
  const uint8_t* end = p + written.length;
  do {
    uint8_t byte;
    whole = os_read(handle, &byte, 1, count) && count == (p != end) && (count == 0 || byte == *p++);
  } while (whole && count != 0);
  whole &= os_close(handle);
  return settled(whole);
}

// DOS renames onto no existing file, so the old file goes aside first and
// is removed only once the new one has its name. A failed step puts back
// what the earlier ones did. A named file that was not there takes the new
// file's name; or it is the new file, by another spelling of its name,
// when it opens now.
static bool put_in_place(const char* name) {
  if (!old_there) {
    if (renamed(new_name, name)) return true;
    uint16_t handle;
    if (!settled(os_open_read_only(name, handle))) return false;
    os_close(handle);
    return true;
  }
  uint16_t attributes = (old_attributes & (kAttributeHidden | kAttributeSystem)) | kAttributeArchive;
  if (!settled(os_set_attributes(new_name, attributes))) return false;
  if (!free_name(aside_name, name, kAsideFileName) || !renamed(name, aside_name)) return false;
  if (renamed(new_name, name)) {
    if (!settled(os_delete(aside_name))) replacement_holder = aside_name;
    return true;
  }
  if (!renamed(aside_name, name)) replacement_holder = aside_name;
  return false;
}

// The delete of an empty name fails at once; after a rename into place the
// new file's name names nothing.
bool replacement_finish(const char* name, const ByteView& written, bool complete) {
  bool replaced = settled(complete) && new_file_whole(written) && put_in_place(name);
  if (!replaced) os_delete(new_name);
  replacement_end();
  return replaced;
}
