#include "keyboard/type_ahead.h"

#include "common/key_types.h"
#include "keyboard/ring_bounds.h"
#include "platform/bda.h"
#include "platform/interrupts.h"

// The ring in use: the offset of its first slot, and how many keys it can
// hold (one slot less than it has, at most 15).
static uint16_t ring_start;
static uint16_t ring_max_keys;

// The standard ring (32 bytes) holds 15 keys, as does any larger one; a
// smaller one holds one key less than it has slots.
static void find_ring() {
  RingBounds ring = ring_bounds();
  ring_start = ring.start;
  uint16_t span = static_cast<uint16_t>(ring.end - ring.start);
  ring_max_keys = span <= 2 * kTypeAheadMaxKeys ? static_cast<uint16_t>(span / 2 - 1) : kTypeAheadMaxKeys;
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
