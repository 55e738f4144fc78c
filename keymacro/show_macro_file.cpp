#include "keymacro/show_macro_file.h"

#include "generated/keymacro_texts.h"
#include "keymacro/key_names.h"
#include "keymacro/keymacro_texts.h"
#include "keymacro/macro_file.h"
#include "keymacro/report.h"
#include "keymacro/spool_space.h"
#include "macro/macro_text.h"
#include "platform/os_files.h"

// The file is read once, as KEYSPOOL reads it (spool_space.h); the walk
// below stops within the first 60 bytes at most (15 keys), as KEYFEED does.
const uint16_t kLoadedKeysMax = 15;

// The keys KEYFEED loads, to tell where KEYSPOOL's begin to differ.
static KeyWord loaded[kLoadedKeysMax];

// One line of the listing. Kept out of line: inlined into the walk below
// it costs the program bytes.
// The number takes width columns, right-aligned, so that the names and
// codes of a long list stay in their columns.
__attribute__((noinline)) static void show_key(uint16_t number, KeyWord key, uint8_t width = 2) {
  uint8_t digits = 1;
  for (uint16_t n = number; n >= 10; n = static_cast<uint16_t>(n / 10)) ++digits;
  for (; digits < width; ++digits) put_byte(' ');
  put_decimal(number);
  put_text("  ");
  put_key_name(key);
  while (line_so_far().length < 14u + width) put_byte(' ');
  put_hex(key, 4);
  put_byte('h');
  end_line(kStandardOutput);
}

// s and the end of its line. Kept out of line: the listing ends five
// lines so.
__attribute__((noinline)) static void put_text_line(const char* s) {
  put_text(s);
  end_line(kStandardOutput);
}

// The label, n and the text after it, then the line's end. Kept out of
// line: six of the listing's lines are built so.
__attribute__((noinline)) static void put_number_line(const char* label, uint16_t n, const char* after) {
  put_text(label);
  put_decimal(n);
  put_text_line(after);
}

// The label, n and " key" or " keys", then the line's end. Kept out of
// line: the listing's count and the line that says a file was written.
__attribute__((noinline)) void put_keys_line(const char* label, uint16_t n) {
  put_number_line(label, n, keymacro_message(n == 1 ? kKeymacroKey : kKeymacroKeys));
}

// How KEYSPOOL reads the file: the slots, or why it refuses it.
static SpoolRead read_spool_part() {
  if (spool_text.string.length > kSpoolFileMaxBytes) return kSpoolTooLong;
  return spool_macro_read(view_of(spool_text.string), spool_slots);
}

// Where KEYSPOOL's keys begin to differ from KEYFEED's; slot_count when
// KEYSPOOL plays just KEYFEED's keys.
static uint16_t first_difference(uint16_t keyfeed_keys) {
  const SpoolSlots& s = spool_slots;
  uint16_t same = 0;
  while (same < keyfeed_keys && same < s.slot_count && s.slot[same] == loaded[same]) ++same;
  return same;
}

// What KEYSPOOL plays of the file beyond what KEYFEED loads: from the first
// key (or pause or wait) where the two differ, each key, each Wait:N,
// WaitFor:"TEXT" and Timeout:N, OnTimeout: before the keys typed only when
// a wait runs out, and the count; nothing when KEYSPOOL plays just
// KEYFEED's keys; one line when KEYSPOOL refuses the file.
static void show_spool_part(SpoolRead read, uint16_t keyfeed_keys) {
  if (read == kSpoolNoKeys) return;
  if (read != kSpoolReadDone) {
    put_text_line(keymacro_message(spool_text.string.length > kSpoolFileMaxBytes ? kKeymacroSpoolRefusesLong
                                   : read == kSpoolTooLong                     ? kKeymacroSpoolRefusesMany
                                                                               : kKeymacroSpoolRefusesTrailer));
    return;
  }
  const SpoolSlots& s = spool_slots;
  uint16_t same = first_difference(keyfeed_keys);
  if (same == s.slot_count) return;
  put_number_line(keymacro_message(kKeymacroSpoolFrom), static_cast<uint16_t>(same + 1),
                  keymacro_message(kKeymacroSpoolOn));
  uint8_t width = 2;
  for (uint16_t n = s.key_count; n >= 100; n = static_cast<uint16_t>(n / 10)) ++width;
  uint16_t number = same;
  uint16_t timeout = kWaitDefaultTicks;
  const uint8_t* text = s.text;
  for (uint16_t i = same; i < s.slot_count; ++i) {
    // timeout_at is slot_count when there are no OnTimeout keys.
    if (i == s.timeout_at) put_text_line(keymacro_message(kKeymacroSpoolOnTimeout));
    if (!slot_is_pause(s.slot[i])) {
      show_key(++number, s.slot[i], width);
      continue;
    }
    if (slot_is_wait(s, i)) {
      uint16_t ticks = pause_slot_ticks(s.slot[i++]);
      if (ticks != timeout) {
        put_number_line(keymacro_message(kKeymacroSpoolTimeout), ticks, "");
        timeout = ticks;
      }
      uint16_t length = pause_slot_ticks(s.slot[i]);
      put_text(keymacro_message(kKeymacroSpoolWaitFor));
      put_bytes(ByteView{text, length});
      text += length;
      put_byte('"');
      end_line(kStandardOutput);
      continue;
    }
    put_number_line(keymacro_message(kKeymacroSpoolWait), pause_slot_ticks(s.slot[i]), "");
  }
  put_number_line("", s.key_count, keymacro_message(s.key_count == 1 ? kKeymacroSpoolCountOne : kKeymacroSpoolCount));
}

// What KEYFEED makes of the text, byte by byte. With the backquote as the
// only separator, the splitter's rule for leading blanks never applies: a
// backquote always ends a field, the fields are joined, and a backquote that
// opens the text or follows another is an empty field, which ends the macro.
// Each 00h pairs with the next byte into an extended key, a 00h left at the
// end forms no key, and no more than 15 keys load.
bool show_macro_file(ByteView name) {
  spool_text.reset();
  if (!read_macro_head(name, spool_text.string)) return false;
  ByteView text = view_of(spool_text.string);
  uint16_t keys = 0;
  uint16_t lone_nul = 0;  // position of a 00h still waiting for its scan code
  uint16_t stop = 0;      // position from which the rest is ignored, or 0
  const char* why = "";
  bool field_empty = true;
  for (uint16_t at = 1; at <= text.length; ++at) {
    uint8_t b = text.data[at - 1];
    if (b == kMacroSeparator) {
      if (field_empty) {
        stop = at;
        why = at < text.length && text.data[at] == kMacroSeparator ? keymacro_message(kKeymacroBackquoteKey)
                                                                   : keymacro_message(kKeymacroEmptyField);
        break;
      }
      field_empty = true;
    } else if (lone_nul == 0 && b == 0x00) {
      lone_nul = at;
      field_empty = false;
    } else if (keys == kLoadedKeysMax) {
      stop = lone_nul != 0 ? lone_nul : at;
      lone_nul = 0;
      why = keymacro_message(kKeymacroPast15);
      break;
    } else {
      loaded[keys] = lone_nul != 0 ? static_cast<KeyWord>(b << 8) : b;
      show_key(static_cast<uint16_t>(keys + 1), loaded[keys]);
      ++keys;
      lone_nul = 0;
      field_empty = false;
    }
  }
  // A 00h still waiting when the macro ends is where the ignored part
  // begins. Followed by 60h it opens an extended key whose scan code 60h
  // KEYFEED takes for the separator; else it is the text's last byte.
  if (lone_nul != 0) {
    stop = lone_nul;
    why = lone_nul < text.length ? keymacro_message(kKeymacroScan60) : keymacro_message(kKeymacroLoneNul);
  }
  put_keys_line("", keys);
  SpoolRead read = read_spool_part();
  // An empty field that opens KEYSPOOL's part is where it begins, not a fault.
  bool spool_follows = why == keymacro_message(kKeymacroEmptyField) && read == kSpoolReadDone &&
                       first_difference(keys) != spool_slots.slot_count;
  if (spool_follows) {
    put_number_line(keymacro_message(kKeymacroSpoolFollows), stop, keymacro_message(kKeymacroSpoolPart));
  } else if (stop != 0) {
    put_text(keymacro_message(kKeymacroIgnored));
    put_decimal(stop);
    put_text(keymacro_message(kKeymacroOn));
    put_text_line(why);
  }
  show_spool_part(read, keys);
  return true;
}
