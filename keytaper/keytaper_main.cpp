#include "keytaper/keytaper.h"

#include "generated/keytaper_texts.h"
#include "macro/macro_text.h"
#include "services/console.h"
#include "services/file_probe.h"
#include "services/files.h"
#include "services/playable_name.h"
#include "services/program_env.h"
#include "services/replacement.h"

const KeyCode kKeyEndsRecording = '~';
// The separator cannot be carried inside a key: a backquote, or an extended
// key with scan code 60h, would end the macro there when it is played.
const KeyCode kKeySeparator = '`';
const int16_t kKeysPerMacro = 15;

static ByteBuffer<kLineInputCapacity> typed_name;
// The name as typed, or the default for an empty reply: what the screens
// show.
static ByteView file_name;
// The name as DOS takes it: blanks at its end are no part of it (DOS keeps
// names padded with blanks), so "M.DAT  " is M.DAT.
static ByteView dos_name;
static ByteBuffer<kRecordedMacroMaxBytes> macro_text;

static void ask_file_name() {
  print_line(keytaper_text(kKeytaperTitle));
  locate(3, 5);
  typed_name.reset();
  input_line(keytaper_text(kKeytaperNamePrompt), typed_name.string);
  file_name = view_of(typed_name.string);
  if (file_name.length == 0) {
    file_name = keytaper_text(kKeytaperDefaultName);
    locate(3, 48);
    print_line(file_name);
  }
  uint16_t length = file_name.length;
  while (length > 0 && file_name.data[length - 1] == ' ') --length;
  dos_name = ByteView{file_name.data, length};
}

// The run could not do its work; the file services have left a file of the
// name exactly as it was, and no new one.
[[noreturn]] static void fail_unwritten(int16_t row, ByteView why) {
  locate(row, 5);
  print_text(file_name);
  print_line(why);
  end_program_failed();
}

// Before a key is recorded: the name must be one KEYFEED can play, not a
// device's, and the file one that can be written, so the user never types
// keys for nothing.
static void check_file_name() {
  ByteView name = dos_name;
  replacement_begin();
  if (opens_dos_device(system_name(name))) fail_unwritten(5, keytaper_text(kKeytaperDevice));
  // A name KEYFEED can not play is refused with the rule's reason.
  if (name.length > kProbeNameMaxBytes) fail_unwritten(5, keytaper_text(kKeytaperTooLong));
  if (!keyfeed_can_play(name)) fail_unwritten(5, keytaper_text(kKeytaperBadByte));
  if (!output_writable(name)) fail_unwritten(5, keytaper_text(kKeytaperNotWritten));
}

static void show_remaining(int16_t remaining) {
  locate(18, 38);
  print_number_line(remaining);
}

// Each key is shown by its code in its 4-column slot of row 8, and the
// macro text so far on row 11; "~" ends the recording unrecorded. A key
// that could not be played back is refused with the bell and not counted.
static void record_keys() {
  locate(5, 5);
  print_line(keytaper_text(kKeytaperTypeKeys));
  locate(18, 5);
  print_line(keytaper_text(kKeytaperKeysLeft));
  int16_t remaining = kKeysPerMacro;
  show_remaining(remaining);
  macro_text.reset();
  for (int16_t k = 1; k <= kKeysPerMacro;) {
    KeyCode key = read_key_code();
    if (key == kKeyEndsRecording) return;
    if (key == kKeySeparator || key == -kKeySeparator) {
      beep();
      continue;
    }
    show_remaining(--remaining);
    locate(8, static_cast<int16_t>(5 + 4 * k));
    print_number_line(key);
    append_key_entry(macro_text.string, key);
    locate(11, 5);
    print_text(view_of(macro_text.string));
    ++k;
  }
}

// The writing line comes before the new file is made: from its create to
// its rename the run makes no console call, at which DOS could end the
// program on Ctrl+C and leave the new file behind.
static bool write_macro_file() {
  locate(18, 5);
  print_text(keytaper_text(kKeytaperWriting));
  print_text(file_name);
  print_line(keytaper_text(kKeytaperNow));
  ByteView name = dos_name;
  ByteView macro = view_of(macro_text.string);
  open_output(name, 1, macro.length);
  for (uint16_t i = 0; i < macro.length; ++i) write_bytes(1, ByteView{macro.data + i, 1});
  close_all();
  return output_replace(name, macro);
}

uint8_t keytaper_texts[kKeytaperTextStreamBytes];

void keytaper_main() {
  unpack_text(kKeytaperTextStream, kKeytaperTextPairs, keytaper_texts);
  clear_screen();
  if (command_tail_holds('?')) show_recorder_help();
  ask_file_name();
  check_file_name();
  record_keys();
  // Row 22, under the result: the file that holds the old macro (a failed
  // write), or that could not be removed (a written one).
  bool written = write_macro_file();
  if (replacement_holder) {
    locate(22, 5);
    print_text(text(replacement_holder));
    print_line(keytaper_text(written ? kKeytaperNotRemoved : kKeytaperHoldsOld));
  }
  if (!written) fail_unwritten(20, keytaper_text(kKeytaperNotWritten));
  locate(20, 5);
  print_line(keytaper_text(kKeytaperRecorded));
  locate(21, 5);
  print_text(keytaper_text(kKeytaperPlayAs));
  print_line(file_name);
  end_program();
}
