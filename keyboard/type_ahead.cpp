#include "keyboard/type_ahead.h"

#include "common/key_types.h"
#include "platform/bda.h"
#include "platform/interrupts.h"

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

// One scan of the key string makes the key words first: pairs count once,
// a lone 00h at the end not at all, and nothing past the ring's capacity.
// Then the final tail is written once, so no other party can see an
// intermediate value; the order stays head, tail, slots.
void type_ahead_fill(ByteView key_string) {
  if (key_string.length == 0) return;
  find_ring();
  KeyWord words[kTypeAheadMaxKeys];
  uint16_t keys = 0;
  for (uint16_t i = 0; i < key_string.length && keys < ring_max_keys; ++keys) {
    uint8_t b = key_string.data[i++];
    if (b == 0x00) {
      if (i >= key_string.length) break;
      words[keys] = static_cast<KeyWord>(key_string.data[i++] << 8);
    } else {
      words[keys] = b;
    }
  }
  interrupts_off();
  bda_write_word(kBdaTypeAheadHead, ring_start);
  bda_write_word(kBdaTypeAheadTail, static_cast<uint16_t>(ring_start + 2 * keys));
  for (uint16_t k = 0; k < keys; ++k) bda_write_word(static_cast<uint16_t>(ring_start + 2 * k), words[k]);
  interrupts_on();
}
