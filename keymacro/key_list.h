// The keys named on KEYMACRO's command line, checked one argument after the
// other and turned into the macro text KEYTAPER records for the same keys.
#ifndef KEYMACRO_KEY_LIST_H
#define KEYMACRO_KEY_LIST_H

#include "common/bytes.h"
#include "common/key_types.h"
#include "macro/macro_text.h"
#include "macro/spool_macro.h"

const uint16_t kKeyListMaxKeys = 15;

struct KeyList {
  ByteBuffer<kRecordedMacroMaxBytes> macro_text;
  uint16_t count;
  bool warn;  // report each key dropped_by_basic_bios as it is added
  // A spool macro (KEYSPOOL's, asked for by /S): up to kSpoolMaxKeys keys,
  // the backquote keys and Wait:N pauses, kept as KEYSPOOL's slots.
  SpoolSlots* spool;
  uint16_t pending_pause;  // ticks to wait before the next key
  uint16_t timeout;        // ticks each later WaitFor may wait
  bool pending_wait;       // a WaitFor or a Timeout:N still waits for a key
  bool on_timeout;         // OnTimeout: came: only keys may follow
};

// Starts an empty list, a spool macro into spool unless it is nullptr;
// with warn, each key that a basic BIOS drops is reported, naming its
// argument, as it is added.
void key_list_reset(KeyList& list, bool warn, SpoolSlots* spool = nullptr);

// Adds the keys of one argument: a text in double quotes (one plain key per
// character), one character (that key), or a name (key_names.h). Returns
// why the argument is refused, or nullptr: an unknown name, a key whose
// code or scan code is 60h (the backquote, plain or extended: Ctrl+F3 is
// one; the macro would end there when played), or a 16th key. A spool
// macro takes those keys, up to kSpoolMaxKeys, Wait:N (1 to 65025 ticks
// before the next key), WaitFor:"TEXT" (the next key waits until TEXT, 1 to
// 80 characters without the backquote, shows on the screen; up to
// kSpoolMaxWaits), Timeout:N (1 to 65025 ticks: how long each later
// WaitFor may wait) and OnTimeout: (the word alone, once, after a WaitFor
// and its key: the keys after it, to the end, are typed only when a wait
// runs out, in place of the keys still to come; no Wait:N, WaitFor or
// Timeout:N among them). A refused argument may leave some of its keys in
// the list.
const char* key_list_add(KeyList& list, ByteView arg);

// Ends the list once every argument is in: why it can not end there (a
// Wait:N or a WaitFor with no key after it, an OnTimeout: with none), or
// nullptr, with a spool macro's timeout_keys counting the OnTimeout keys
// and its timeout_at (moved past each key until OnTimeout: comes) at its
// slot_count when there is no OnTimeout:.
const char* key_list_end(KeyList& list);

// True for keys that int 16h services 00h and 01h of an enhanced keyboard's
// BIOS drop (F11, F12 and every other extended key from scan code 85h on):
// a program that reads the keyboard through them never sees such a key.
bool dropped_by_basic_bios(KeyWord key);

#endif
