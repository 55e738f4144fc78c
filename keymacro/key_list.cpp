#include "keymacro/key_list.h"

#include "generated/keymacro_texts.h"
#include "keymacro/key_names.h"
#include "keymacro/keymacro_texts.h"
#include "keymacro/report.h"
#include "platform/os_conventions.h"

const KeyWord kFirstEnhancedOnlyKey = 0x8500;

void key_list_reset(KeyList& list, bool warn, SpoolSlots* spool) {
  list.macro_text.reset();
  list.count = 0;
  list.warn = warn;
  list.spool = spool;
  list.pending_pause = 0;
  if (spool) spool->slot_count = spool->key_count = 0;
}

// A spool macro's key goes to the slots, after the pause waiting for it.
static const char* add_spool_key(KeyList& list, KeyWord key) {
  SpoolSlots& s = *list.spool;
  if (s.key_count == kSpoolMaxKeys) return keymacro_message(kKeymacroTooManySpool);
  if (list.pending_pause != 0)
    s.slot[s.slot_count++] = pause_slot(list.pending_pause);
  list.pending_pause = 0;
  s.slot[s.slot_count++] = key;
  ++s.key_count;
  return nullptr;
}

// "Wait:" in any case, and something after it.
static bool names_wait(ByteView arg) {
  static const char kWait[] = "wait:";
  if (arg.length <= 5) return false;
  for (uint16_t i = 0; i < 5; ++i)
    if ((arg.data[i] | (i < 4 ? 0x20 : 0)) != kWait[i]) return false;
  return true;
}

// Wait:N, ticks of 1/18.2 s before the next key.
static const char* add_wait(KeyList& list, ByteView arg) {
  if (!list.spool) return keymacro_message(kKeymacroWaitNoSpool);
  uint16_t ticks = 0;
  for (uint16_t i = 5; i < arg.length; ++i) {
    uint8_t d = static_cast<uint8_t>(arg.data[i] - '0');
    // Past kPauseMaxTicks / 10 one more digit takes the count past the limit.
    if (d > 9 || ticks > kPauseMaxTicks / 10) return keymacro_message(kKeymacroWaitTicks);
    ticks = static_cast<uint16_t>(ticks * 10 + d);
  }
  if (ticks == 0 || ticks > kPauseMaxTicks - list.pending_pause) return keymacro_message(kKeymacroWaitTicks);
  list.pending_pause = static_cast<uint16_t>(list.pending_pause + ticks);
  return nullptr;
}

static_assert(kNoDosCharacter == kNoKey, "a character without a DOS byte is no key");

// A key word 0000h stands for scan:00 or for a plain 00h (code:00, or that
// byte in the argument); only the name scan:00 asks for the extended key.
static const char* add_key(KeyList& list, KeyWord key, ByteView arg) {
  if (key == kNoKey) {
    const char* refusal = os_character_refusal();
    return refusal ? refusal : keymacro_message(kKeymacroUnknownKey);
  }
  if (key == 0 && (arg.data[0] | 0x20) != 's') return keymacro_message(kKeymacroNulAsScan);
  if (list.spool) {
    const char* problem = add_spool_key(list, key);
    if (problem) return problem;
  } else {
    if (key == kMacroSeparator || key == kMacroSeparator << 8) return keymacro_message(kKeymacroBackquote);
    if (list.count == kKeyListMaxKeys) return keymacro_message(kKeymacroTooMany);
  }
  ++list.count;
  if (list.warn && dropped_by_basic_bios(key))
    report(arg, keymacro_message(kKeymacroOldWay));
  if (list.spool) return nullptr;
  append_key_word_entry(list.macro_text.string, key);
  return nullptr;
}

// Each character of a text is one plain key, in the system's code page;
// so is an argument of one character. Kept out of line: inlined into its
// caller it costs the program bytes.
__attribute__((noinline)) const char* key_list_add(KeyList& list, ByteView arg) {
  if (arg.length >= 2 && arg.data[0] == '"' && arg.data[arg.length - 1] == '"') {
    for (uint16_t at = 1; at + 1 < arg.length; at = static_cast<uint16_t>(at + os_character_length(arg, at))) {
      const char* problem = add_key(list, os_character_code(arg, at), arg);
      if (problem) return problem;
    }
    return nullptr;
  }
  // A quote that opens the argument and none that ends it: the text was
  // never closed (the one-character argument is the quote key).
  if (arg.length >= 2 && arg.data[0] == '"') return keymacro_message(kKeymacroUnclosed);
  if (names_wait(arg)) return add_wait(list, arg);
  bool one_character = arg.length != 0 && os_character_length(arg, 0) == arg.length;
  return add_key(list, one_character ? os_character_code(arg, 0) : key_of_name(arg), arg);
}

bool dropped_by_basic_bios(KeyWord key) { return (key & 0xFF) == 0 && key >= kFirstEnhancedOnlyKey; }
