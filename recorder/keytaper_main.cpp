#include "macro/macro_text.h"
#include "recorder/recorder.h"
#include "services/console.h"
#include "services/files.h"
#include "services/program_env.h"

const KeyCode kKeyEndsRecording = '~';
const int16_t kKeysPerMacro = 15;

static ByteBuffer<kLineInputCapacity> file_name;
static ByteBuffer<kRecordedMacroMaxBytes> macro_text;

static void ask_file_name() {
  print_line(text("KeyTaper ... Create KEYFEED's data file(s) v1.0             MIT licensed"));
  locate(3, 5);
  file_name.reset();
  input_line(text("File Name to Create  (Default is KEYFEED.DAT)  "), file_name.string);
  if (file_name.string.length == 0) {
    bytes_append(file_name.string, text("KEYFEED.DAT"));
    locate(3, 48);
    print_line(view_of(file_name.string));
  }
}

static void show_remaining(int16_t remaining) {
  locate(18, 38);
  print_number_line(remaining);
}

// Each key is shown by its code in its 4-column slot of row 8, and the
// macro text so far on row 11; "~" ends the recording unrecorded.
static void record_keys() {
  locate(5, 5);
  print_line(text("Please type the required keys in order. Type ~ to Quit"));
  locate(18, 5);
  print_line(text("KeyStrokes Remaining:  "));
  int16_t remaining = kKeysPerMacro;
  show_remaining(remaining);
  macro_text.reset();
  for (int16_t k = 1; k <= kKeysPerMacro; ++k) {
    KeyCode key = read_key_code();
    if (key == kKeyEndsRecording) return;
    show_remaining(--remaining);
    locate(8, static_cast<int16_t>(5 + 4 * k));
    print_number_line(key);
    append_key_entry(macro_text.string, key);
    locate(11, 5);
    print_text(view_of(macro_text.string));
  }
}

// A file that could not be created or written whole is removed, so that
// KEYFEED reports it missing instead of playing part of a macro.
static bool write_macro_file() {
  ByteView name = view_of(file_name.string);
  open_output(name, 1);
  locate(18, 5);
  print_text(text("Writing "));
  print_text(name);
  print_line(text(" now."));
  ByteView macro = view_of(macro_text.string);
  for (uint16_t i = 0; i < macro.length; ++i) write_bytes(1, ByteView{macro.data + i, 1});
  close_all();
  if (output_complete()) return true;
  delete_file(name);
  return false;
}

void keytaper_main() {
  clear_screen();
  if (bytes_find_byte(read_command_tail(), '?')) show_recorder_help();
  ask_file_name();
  record_keys();
  bool written = write_macro_file();
  locate(20, 5);
  if (!written) {
    print_text(view_of(file_name.string));
    print_line(text(" could not be written.  No macro was recorded."));
    end_program_failed();
  }
  print_line(text("Keyfeed macro has now been recorded.  Execute as:  "));
  locate(21, 5);
  print_text(text("KEYFEED "));
  print_line(view_of(file_name.string));
  end_program();
}
