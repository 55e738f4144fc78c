// A spool macro: the macro text KEYFEED reads, of any length, and after the
// first empty field (where KEYFEED stops reading) an optional trailer that
// only KEYSPOOL reads:
//
//   keys ` SPOOL directives ` more keys `
//
// The trailer opens with the field "SPOOL" and its directives, separated by
// blanks, each naming a key by its place n among all the keys (from 1):
//   Wn,t  wait t ticks (1 to 65025, 18.2 a second) before key n
//   Fn,t,l,TEXT  before key n, wait until the l bytes TEXT (1 to 80, no
//         60h) show on the screen, for at most t ticks (1 to 65025)
//   Bn    key n is the backquote key (character 60h)
//   Xn    key n is the extended key with scan code 60h
//   Tn    keys n and after are typed only when a wait runs out, in place
//         of the keys still to come (no waits or pauses among them; at
//         most one, after a wait, n at least 2)
// in ascending order of n. The keys KEYFEED reads come first; the keys after
// the first backquote key follow the directives, as key entries again. So a
// file KEYFEED plays gives KEYFEED the same key string with and without a
// trailer, and the keys the format can not carry still reach KEYSPOOL.
#ifndef MACRO_SPOOL_MACRO_H
#define MACRO_SPOOL_MACRO_H

#include "common/bytes.h"
#include "macro/spool_slots.h"

const uint16_t kSpoolMaxKeys = 2000;
// A key and the pause before it: at most two slots per key; two a wait.
const uint16_t kSpoolMaxSlots = 2 * kSpoolMaxKeys + 2 * kSpoolMaxWaits;
const uint16_t kSpoolTextMax = kSpoolMaxWaits * kWaitTextMax;
// The longest file KEYSPOOL reads: 2,000 keys, each the longest way (an X
// directive) with the longest pause before it (" Xn Wn,65025": 33,786
// bytes for n = 1 to 2,000), 32 waits of 80 bytes with the longest timeout
// (" Fn,65025,80," and the text: 96 bytes each), "`SPOOL" and its end.
const uint16_t kSpoolFileMaxBytes = 1 + 5 + 33786 + kSpoolMaxWaits * 96 + 1;

enum SpoolRead : uint8_t { kSpoolReadDone, kSpoolNoKeys, kSpoolTooLong, kSpoolDamaged };

// The slots the feeder plays: key words, pauses and waits (spool_slots.h),
// and the waits' texts, kept right after the slots' room so that the two
// can be moved together.
struct SpoolSlots {
  uint16_t slot[kSpoolMaxSlots];
  uint8_t text[kSpoolTextMax];
  uint16_t slot_count;
  uint16_t key_count;
  uint16_t text_length;
  uint16_t wait_count;
  uint16_t timeout_at;    // the first slot of the OnTimeout keys, when there are any
  uint16_t timeout_keys;  // how many keys of key_count those are; 0 when none
};

// The slots of the macro's own flow: those before the OnTimeout keys.
inline uint16_t spool_flow_slots(const SpoolSlots& s) { return s.timeout_keys != 0 ? s.timeout_at : s.slot_count; }

// Turns the file's bytes into slots. A file with no keys, with more than
// kSpoolMaxKeys keys, or with a trailer that does not read as above (more
// than kSpoolMaxWaits waits included) gives its reason and leaves the
// counts at 0.
SpoolRead spool_macro_read(ByteView text, SpoolSlots& out);

// True when slot i opens a wait (its two slots, spool_slots.h).
bool slot_is_wait(const SpoolSlots& s, uint16_t i);

// The file's bytes for the slots, as KEYMACRO writes a spool macro: the keys
// before the first backquote key as KEYFEED reads them, and a trailer only
// when there are pauses, waits or backquote keys. False when they take more than
// out's capacity.
bool spool_macro_text(const SpoolSlots& in, ByteString& out);

#endif
