// A spool macro: the macro text KEYFEED reads, of any length, and after the
// first empty field (where KEYFEED stops reading) an optional trailer that
// only KEYSPOOL reads:
//
//   keys ` SPOOL directives ` more keys `
//
// The trailer opens with the field "SPOOL" and its directives, separated by
// blanks, each naming a key by its place n among all the keys (from 1):
//   Wn,t  wait t ticks (1 to 65025, 18.2 a second) before key n
//   Bn    key n is the backquote key (character 60h)
//   Xn    key n is the extended key with scan code 60h
// in ascending order of n. The keys KEYFEED reads come first; the keys after
// the first backquote key follow the directives, as key entries again. So a
// file KEYFEED plays gives KEYFEED the same key string with and without a
// trailer, and the keys the format can not carry still reach KEYSPOOL.
#ifndef MACRO_SPOOL_MACRO_H
#define MACRO_SPOOL_MACRO_H

#include "common/bytes.h"
#include "macro/spool_slots.h"

const uint16_t kSpoolMaxKeys = 2000;
// A key and the pause before it: at most two slots per key.
const uint16_t kSpoolMaxSlots = 2 * kSpoolMaxKeys;
// A file of 2,000 extended keys with a pause before each fits in this.
const uint16_t kSpoolFileMaxBytes = 28672;

enum SpoolRead : uint8_t { kSpoolReadDone, kSpoolNoKeys, kSpoolTooLong, kSpoolDamaged };

// The slots the feeder plays: key words, and pauses (feeder.h).
struct SpoolSlots {
  uint16_t slot[kSpoolMaxSlots];
  uint16_t slot_count;
  uint16_t key_count;
};

// Turns the file's bytes into slots. A file with no keys, with more than
// kSpoolMaxKeys keys, or with a trailer that does not read as above gives
// its reason and leaves the counts at 0.
SpoolRead spool_macro_read(ByteView text, SpoolSlots& out);

// The file's bytes for the slots, as KEYMACRO writes a spool macro: the keys
// before the first backquote key as KEYFEED reads them, and a trailer only
// when there are pauses or backquote keys. False when they take more than
// out's capacity.
bool spool_macro_text(const SpoolSlots& in, ByteString& out);

#endif
