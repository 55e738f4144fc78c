#include "keyboard/type_ahead.h"

#include "common/key_types.h"
#include "keyboard/ring_bounds.h"
#include "platform/bda.h"
#include "platform/interrupts.h"

// The ring in use: the offset of its first slot, and how many keys it can
// hold (one slot less than it has, at most 15).
static uint16_t ring_start;
static uint16_t ring_max_keys;

// The ring at 40:80-40:82 when it is usable (keyboard/ring_bounds.h), else
// the standard one.
static void find_ring() {
  uint16_t start = bda_read_word(kBdaRingStart);
  uint16_t end = bda_read_word(kBdaRingEnd);
  ring_start = kBdaTypeAheadStart;
  ring_max_keys = kTypeAheadMaxKeys;
  if (!ring_bounds_usable(start, end)) return;
  ring_start = start;
  uint16_t span = static_cast<uint16_t>(end - start);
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
