#include "keyboard/type_ahead.h"

#include "keyboard/bda.h"

// The ring in use: the offset of its first slot, and how many keys it can
// hold (one slot less than it has, at most 15).
static uint16_t ring_start;
static uint16_t ring_max_keys;

// The bounds at 40:80 and 40:82 describe a usable ring when both are even,
// the start lies at or above 1Eh and the end leaves room for two slots or
// more. Anything else (an XT BIOS has no such fields) means the standard
// ring at 1Eh-3Dh, so a standard machine is written exactly as always.
static void find_ring() {
  uint16_t start = bda_read_word(kBdaRingStart);
  uint16_t span = static_cast<uint16_t>(bda_read_word(kBdaRingEnd) - start);
  ring_start = kBdaTypeAheadStart;
  ring_max_keys = kTypeAheadMaxKeys;
  if (((start | span) & 1) != 0 || start < kBdaTypeAheadStart || span < 4 ||
      static_cast<uint16_t>(start + span) < start)
    return;
  ring_start = start;
  if (span <= 2 * kTypeAheadMaxKeys) ring_max_keys = static_cast<uint16_t>(span / 2 - 1);
}

void type_ahead_reset() {
  find_ring();
  interrupts_off();
  bda_write_word(kBdaTypeAheadHead, ring_start);
  bda_write_word(kBdaTypeAheadTail, ring_start);
  interrupts_on();
}

// Counts the keys the fill will store: pairs count once, a lone 00h at the
// end not at all, and nothing past the ring's capacity.
static uint16_t count_keys(ByteView key_string, uint16_t max_keys) {
  uint16_t keys = 0;
  uint16_t i = 0;
  while (i < key_string.length && keys < max_keys) {
    if (key_string.data[i] == 0x00) {
      if (i + 1 >= key_string.length) break;
      i += 2;
    } else {
      i += 1;
    }
    ++keys;
  }
  return keys;
}

// The final tail is computed first and written once, so no other party can
// see an intermediate value; the order stays head, tail, slots.
void type_ahead_fill(ByteView key_string) {
  if (key_string.length == 0) return;
  find_ring();
  uint16_t keys = count_keys(key_string, ring_max_keys);
  interrupts_off();
  bda_write_word(kBdaTypeAheadHead, ring_start);
  bda_write_word(kBdaTypeAheadTail, static_cast<uint16_t>(ring_start + 2 * keys));
  uint16_t slot = ring_start;
  uint16_t i = 0;
  for (uint16_t k = 0; k < keys; ++k) {
    uint8_t b = key_string.data[i];
    uint16_t word;
    if (b == 0x00) {
      word = static_cast<uint16_t>(key_string.data[i + 1] << 8);
      i += 2;
    } else {
      word = b;
      i += 1;
    }
    bda_write_word(slot, word);
    slot += 2;
  }
  interrupts_on();
}
