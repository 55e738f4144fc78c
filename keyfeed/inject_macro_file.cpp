#include "generated/keyfeed_texts.h"
#include "keyboard/type_ahead.h"
#include "keyfeed/keyfeed.h"
#include "platform/os_files.h"
#include "macro/macro_text.h"
#include "services/console.h"
#include "services/file_probe.h"
#include "services/files.h"
#include "services/playable_name.h"
#include "services/program_env.h"

// Only the first bytes of a macro file can reach the type-ahead buffer: 15
// keys take at most 30 bytes of key string and 30 separators, and the macro
// ends at the first doubled separator. Reading further would change nothing
// that is loaded, so a file of any length, 32 KiB and more included, gives
// the keys of its first kMacroTextCapacity bytes.
const uint16_t kMacroTextCapacity = 256;

// The macro text, then the key string built over it.
static ByteBuffer<kMacroTextCapacity> macro_text;

// An empty line, the name with its message, and another empty line.
static void report_missing(ByteView name) {
  beep();
  print_text(text("\r\n"));
  print_text(name);
  print_text(keyfeed_text(kKeyfeedNotLocated));
}

// One positioned one-byte read per byte. A read that gets no byte (the file
// shrank) leaves the buffer as it was, and that byte is appended all the same.
// False when the open or a read fails on a disk error answered fail at DOS's
// prompt: the macro is not there to be loaded. A file that does not open
// for another reason (a name that matches only by a wildcard) loads
// nothing.
static bool read_macro_text(ByteView name) {
  uint8_t byte = ' ';
  ByteString read_buffer = {&byte, 1, 1};
  macro_text.reset();
  bool read = open_binary(name, 1) != kErrorFailOnCriticalError;
  uint32_t file_bytes = file_length(1);
  uint16_t length = file_bytes > kMacroTextCapacity ? kMacroTextCapacity : static_cast<uint16_t>(file_bytes);
  for (uint16_t position = 1; position <= length; ++position) {
    read &= read_at(1, position, read_buffer);
    bytes_append_byte(macro_text.string, byte);
  }
  close_all();
  return read;
}

// DOS finds a device by its name as if it were a file: a device is
// reported like a missing file, and nothing is read from it; so is a
// file that can not be read.
void inject_macro_file(ByteView name) {
  if (file_exists(name) == 0 || names_dos_device(name) || !read_macro_text(name)) {
    report_missing(name);
    end_program_failed();
  }
  macro_to_key_string(view_of(macro_text.string), macro_text.string);
  type_ahead_fill(view_of(macro_text.string));
  end_program();
}
