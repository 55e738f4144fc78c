#include "keymacro/keymacro.h"

#include "generated/keymacro_texts.h"
#include "keymacro/key_list.h"
#include "keymacro/keymacro_texts.h"
#include "keymacro/macro_file.h"
#include "keymacro/report.h"
#include "keymacro/script.h"
#include "keymacro/show_keymacro_usage.h"
#include "keymacro/show_macro_file.h"
#include "keymacro/spool_space.h"
#include "platform/os_conventions.h"
#include "platform/os_files.h"
#include "services/replacement.h"

static KeyList key_list;

// "?", "/?" or "--help": "--help", or the end of "/?" of the length.
static bool asks_for_usage(ByteView s) {
  const char* word = "--help/?";
  uint16_t n = s.length;
  if (n != 6) {
    if (n == 0 || n > 2) return false;
    word += 8 - n;
  }
  return __builtin_memcmp(s.data, word, n) == 0;
}

// "/S" or "/s" among the keys asks for a spool macro.
static bool is_spool_switch(ByteView arg) {
  return arg.length == 2 && arg.data[0] == '/' && (arg.data[1] | 0x20) == 's';
}

// KEYSPOOL's slots when the keys make a spool macro, else nullptr.
static SpoolSlots* spool;

// The keys of one word into the list; "/S" among the keys of a spool
// macro only asks for it. Why the word is refused, or nullptr.
static const char* add_word(ByteView word) {
  if (spool && is_spool_switch(word)) return nullptr;
  return key_list_add(key_list, word);
}

// Where the last word came from: an argument, or a line of the script the
// argument names (line 0 for the argument itself).
static ByteView last_argument;
static uint16_t last_line;
static ByteView last_word;  // the argument, or the script's word on that line

static void report_word(const char* problem) {
  if (last_line != 0) report_place(script_name(last_argument), last_line);
  report(last_word, problem);
  if (last_line == 0) os_refusal_hint(last_word, problem);
}

// The file the keys are for; a script may not be it.
static ByteView output_name;

// The words of a script, each with its line. Kept out of line: inlined
// into list_keys it costs the program bytes.
__attribute__((noinline)) static const char* add_script_words() {
  const char* same = os_script_is_output(reinterpret_cast<const char*>(script_name(last_argument).data),
                                         reinterpret_cast<const char*>(output_name.data));
  if (same) return same;
  if (!script_load(last_argument)) return "";
  ScriptCursor cursor = script_start();
  ByteView word;
  while (script_next_word(cursor, word)) {
    last_line = cursor.line;
    last_word = word;
    const char* problem = add_word(word);
    if (problem) return problem;
  }
  return nullptr;
}

// The keys of every argument after the name, and of every script one
// names, into the list (the spool macro's slots when there is one); with
// warn, each key a basic BIOS drops is reported as it is added. False, with
// the refused word reported by its argument or its script's line, when one
// is refused, a script can not be read, or the list can not end with its
// last word (key_list_end).
static bool list_keys(ArgList args, bool warn) {
  key_list_reset(key_list, warn, spool);
  for (uint16_t i = 1; i < args.count; ++i) {
    last_argument = last_word = args.items[i];
    last_line = 0;
    const char* problem = names_script(last_argument) ? add_script_words() : add_word(last_argument);
    if (!problem) continue;
    // A script that can not be read has said so.
    if (*problem) report_word(problem);
    return false;
  }
  const char* problem = key_list_end(key_list);
  if (!problem) return true;
  report_word(problem);
  return false;
}

// The file's bytes: the key list's macro text, or a spool macro's. False
// when a spool macro takes more than KEYSPOOL reads.
static bool macro_bytes(ByteView& bytes) {
  bytes = view_of(key_list.macro_text.string);
  if (!key_list.spool) return true;
  spool_text.reset();
  bool fits = spool_macro_text(spool_slots, spool_text.string);
  bytes = view_of(spool_text.string);
  return fits;
}

// Every check is made before the file is touched, so a refused list leaves
// an existing file exactly as it was and creates none. The arguments and
// scripts are read once: each key a basic BIOS drops is warned of as it
// comes, so a script is never read again after the file is written (it
// may be the file). Once the file is written, a line on standard output
// names it and counts its keys.
static uint8_t write_keys(ArgList args) {
  ByteView name = args.items[0];
  // Only the host tells two spellings of one file apart (a DOS program
  // would pay for the name kept).
  if (!kOsDosFileNames) output_name = name;
  spool = nullptr;
  for (uint16_t i = 1; i < args.count; ++i)
    if (is_spool_switch(args.items[i])) spool = &spool_slots;
  if (!list_keys(args, true)) return 1;
  ByteView bytes;
  if (!macro_bytes(bytes)) {
    report_file(name, keymacro_message(kKeymacroSpoolTooLong));
    return 1;
  }
  bool written = write_macro_text(name, bytes);
  if (!written) report_file(name, keymacro_message(kKeymacroNotWritten));
  // The old macro's file: where it is when it could not be put back, or
  // the old copy that could not be removed after a written one (its text
  // follows the other in texts.txt; a test holds them so).
  if (replacement_holder)
    report(text(replacement_holder), keymacro_message(kKeymacroHoldsOld) + written * kKeymacroHoldsOld.length);
  if (!written) return 1;
  // One line says so, "M.DAT: 12 keys"; none where the macro itself went
  // to standard output.
  if (os_is_standard_output(name)) return 0;
  uint16_t out = 0;
  os_write(kStandardOutput, name.data, name.length, out);
  put_keys_line(": ", key_list.count);
  return 0;
}

uint8_t keymacro_texts[kKeymacroTextStreamBytes];

void unpack_keymacro_texts() { unpack_text(kKeymacroTextStream, kKeymacroTextPairs, keymacro_texts); }

uint8_t keymacro_main(ArgList args) {
  unpack_keymacro_texts();
  if (args.count == 0 || (args.count == 1 && asks_for_usage(args.items[0]))) {
    show_keymacro_usage(kStandardOutput);
    return 0;
  }
  return keymacro_run(args);
}

uint8_t keymacro_run(ArgList args) {
  ByteView first = args.items[0];
  if (is_spool_switch(first)) {
    report(first, keymacro_message(kKeymacroSpoolFirst));
    return 1;
  }
  // A name KEYFEED can not play is refused before any file is touched,
  // for the listing as for the writing: the listing tells what KEYFEED
  // will do with that name.
  const char* problem = kOsDosFileNames ? unplayable_name_reason(first) : nullptr;
  if (problem) {
    report_file(first, problem);
    return 1;
  }
  if (args.count > 1) return write_keys(args);
  if (show_macro_file(first)) return 0;
  report_file(first, keymacro_message(kKeymacroNotRead));
  return 1;
}
