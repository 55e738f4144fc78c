#include "keymacro/key_list.h"

#include "generated/keymacro_texts.h"
#include "keymacro/key_names.h"
#include "keymacro/keymacro_texts.h"
#include "keymacro/report.h"
#include "keymacro/wait_time.h"
#include "platform/os_conventions.h"

const KeyWord kFirstEnhancedOnlyKey = 0x8500;

void key_list_reset(KeyList& list, bool warn, SpoolSlots* spool) {
  list.macro_text.reset();
  list.count = 0;
  list.warn = warn;
  list.spool = spool;
  list.pending_pause = 0;
  list.timeout = kWaitDefaultTicks;
  list.pending_wait = false;
  list.on_timeout = false;
  if (spool)
    spool->slot_count = spool->key_count = spool->text_length = spool->wait_count = spool->timeout_at =
        spool->timeout_keys = 0;
}

// A spool macro's key goes to the slots, after the pause waiting for it.
static const char* add_spool_key(KeyList& list, KeyWord key) {
  SpoolSlots& s = *list.spool;
  if (s.key_count == kSpoolMaxKeys) return keymacro_message(kKeymacroTooManySpool);
  if (list.pending_pause != 0)
    s.slot[s.slot_count++] = pause_slot(list.pending_pause);
  list.pending_pause = 0;
  list.pending_wait = false;
  s.slot[s.slot_count++] = key;
  ++s.key_count;
  // Until OnTimeout: comes, the OnTimeout keys would start after this key:
  // OnTimeout: needs no slot of its own.
  if (!list.on_timeout) s.timeout_at = s.slot_count;
  return nullptr;
}

// The word (lower case, with its colon) in any case at the start of arg:
// its length, else 0. Wait:, WaitFor: and Timeout: with nothing after the
// colon are then refused for their missing part, not as unknown keys.
static uint16_t names_word(ByteView arg, const char* word) {
  uint16_t n = 0;
  for (; word[n] != 0; ++n)
    if (n >= arg.length || (arg.data[n] | (word[n] == ':' ? 0 : 0x20)) != word[n]) return 0;
  return n;
}

// A Wait:N or a WaitFor still waiting for its key: why the list can not
// end there, else nullptr. Kept out of line: OnTimeout: and the end of the
// list share it.
__attribute__((noinline)) static const char* pending_refusal(const KeyList& list) {
  return list.pending_wait || list.pending_pause != 0 ? keymacro_message(kKeymacroNeedsKey) : nullptr;
}

// After OnTimeout: only keys: no Wait:N, WaitFor, Timeout:N or second
// OnTimeout: (KEYSPOOL types the OnTimeout keys one after the other).
static const char* after_on_timeout(const KeyList& list) {
  return list.on_timeout ? keymacro_message(kKeymacroKeysAfterOnTimeout) : nullptr;
}

// OnTimeout: the keys after it, to the end, are typed only when a wait
// runs out, in place of the keys still to come: a WaitFor and its key come
// first, and nothing waits for the next key.
static const char* add_on_timeout(KeyList& list) {
  if (!list.spool) return keymacro_message(kKeymacroSpoolOnly);
  SpoolSlots& s = *list.spool;
  const char* refusal = after_on_timeout(list);
  if (!refusal) refusal = pending_refusal(list);
  if (!refusal && s.wait_count == 0) refusal = keymacro_message(kKeymacroOnTimeoutNoWait);
  if (!refusal) list.on_timeout = true;  // timeout_at is past the key before
  return refusal;
}

// Wait:N, ticks of 1/18.2 s before the next key.
static const char* add_wait(KeyList& list, ByteView arg) {
  if (!list.spool) return keymacro_message(kKeymacroSpoolOnly);
  const char* refusal = after_on_timeout(list);
  if (refusal) return refusal;
  uint16_t ticks = read_wait_ticks(arg, 5);
  if (ticks == 0 || ticks > kPauseMaxTicks - list.pending_pause) return keymacro_message(kKeymacroWaitTicks);
  list.pending_pause = static_cast<uint16_t>(list.pending_pause + ticks);
  return nullptr;
}

// WaitFor:"TEXT" goes to the slots at once (its two slots and its text),
// before the pause of the key it holds; Timeout:N is kept for the next ones.
static const char* add_screen_wait(KeyList& list, ByteView arg, uint16_t at) {
  if (!list.spool) return keymacro_message(kKeymacroSpoolOnly);
  const char* refusal = after_on_timeout(list);
  if (refusal) return refusal;
  if (arg.data[0] == 't' || arg.data[0] == 'T') {
    // Like a Wait:N, a Timeout:N needs a key (or a WaitFor) after it.
    list.timeout = read_wait_ticks(arg, at);
    list.pending_wait = true;
    return list.timeout == 0 ? keymacro_message(kKeymacroWaitTicks) : nullptr;
  }
  SpoolSlots& s = *list.spool;
  if (s.wait_count == kSpoolMaxWaits) return keymacro_message(kKeymacroTooManyWaits);
  uint16_t start = s.text_length;
  bool quoted = arg.length - at >= 3 && arg.data[at] == '"' && arg.data[arg.length - 1] == '"';
  for (uint16_t i = static_cast<uint16_t>(at + 1); quoted && i + 1 < arg.length;
       i = static_cast<uint16_t>(i + os_character_length(arg, i))) {
    uint16_t code = os_character_code(arg, i);
    if (code == kNoDosCharacter || code == kMacroSeparator || s.text_length - start == kWaitTextMax) quoted = false;
    else s.text[s.text_length++] = static_cast<uint8_t>(code);
  }
  if (!quoted) {
    s.text_length = start;
    return keymacro_message(kKeymacroWaitForText);
  }
  ++s.wait_count;
  s.slot[s.slot_count++] = pause_slot(list.timeout);
  s.slot[s.slot_count++] = pause_slot(static_cast<uint16_t>(s.text_length - start));
  list.pending_wait = true;
  return nullptr;
}

static_assert(kNoDosCharacter == kNoKey, "a character without a DOS byte is no key");

// A key word 0000h stands for scan:00 or for a plain 00h (code:00, or that
// byte in the argument); only the name scan:00 asks for the extended key.
static const char* add_key(KeyList& list, KeyWord key, ByteView arg) {
  if (key == kNoKey) {
    const char* refusal = os_character_refusal();
    return refusal                     ? refusal
           : suggested_key() == kNoKey ? keymacro_message(kKeymacroUnknownKey)
                                       : keymacro_message(kKeymacroNearKey);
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
  if (names_word(arg, "wait:")) return add_wait(list, arg);
  uint16_t at = names_word(arg, "waitfor:");
  if (at == 0) at = names_word(arg, "timeout:");
  if (at != 0) return add_screen_wait(list, arg, at);
  // OnTimeout: is the word alone: its letters in any case, then its colon.
  if (arg.length != 0 && names_word(arg, "ontimeout:") == arg.length) return add_on_timeout(list);
  bool one_character = arg.length != 0 && os_character_length(arg, 0) == arg.length;
  return add_key(list, one_character ? os_character_code(arg, 0) : key_of_name(arg), arg);
}

const char* key_list_end(KeyList& list) {
  const char* pending = pending_refusal(list);
  if (pending || !list.spool) return pending;
  SpoolSlots& s = *list.spool;
  if (list.on_timeout && s.timeout_at == s.slot_count) return keymacro_message(kKeymacroNeedsKey);
  s.timeout_keys = static_cast<uint16_t>(s.slot_count - s.timeout_at);  // keys only: no pauses among them
  return nullptr;
}

bool dropped_by_basic_bios(KeyWord key) { return (key & 0xFF) == 0 && key >= kFirstEnhancedOnlyKey; }
