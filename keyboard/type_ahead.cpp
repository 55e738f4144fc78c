#include "keyboard/type_ahead.h"

#include "keyboard/bda.h"

void type_ahead_reset() {
  interrupts_off();
  bda_write_word(kBdaTypeAheadHead, kBdaTypeAheadStart);
  bda_write_word(kBdaTypeAheadTail, kBdaTypeAheadStart);
  interrupts_on();
}

// Counts the keys the fill will store: pairs count once, a lone 00h at the
// end not at all, and nothing past the 15th key.
static uint16_t count_keys(ByteView key_string) {
  uint16_t keys = 0;
  uint16_t i = 0;
  while (i < key_string.length && keys < kTypeAheadMaxKeys) {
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
  uint16_t keys = count_keys(key_string);
  interrupts_off();
  bda_write_word(kBdaTypeAheadHead, kBdaTypeAheadStart);
  bda_write_word(kBdaTypeAheadTail, kBdaTypeAheadStart + 2 * keys);
  uint16_t slot = kBdaTypeAheadStart;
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
