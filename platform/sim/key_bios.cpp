// The keyboard BIOS of the simulated PC reads the ring in the data-area
// image, as int 16h does: head advances by 2 and wraps from 3Eh to 1Eh.
#include "recorder/key_bios.h"

#include "platform/sim/sim_keyboard.h"
#include "platform/sim/sim_pc.h"

// Services 00h and 01h of an enhanced-keyboard BIOS drop the keys only that
// keyboard has (F11, F12 and their shifted forms: no character, scan code
// 85h or above) and hand out a cursor key's E0h character as 00h.
static bool enhanced_only(KeyWord word) {
  uint8_t character = static_cast<uint8_t>(word & 0xFF);
  return sim.bios_drops_enhanced_keys && (character == 0x00 || character == 0xE0) && (word >> 8) >= 0x85;
}

static KeyWord as_standard_key(KeyWord word) {
  if ((word & 0xFF) == 0xE0 && (word >> 8) != 0) return static_cast<KeyWord>(word & 0xFF00);
  return word;
}

bool peek_key_word() {
  while (sim_ring_has_key() && enhanced_only(sim_bda_word(sim_bda_word(0x1A)))) sim_ring_take();
  return sim_ring_has_key();
}

KeyWord take_key_word() {
  for (;;) {
    sim_wait_for_key("a keyboard BIOS read");
    KeyWord word = sim_ring_take();
    if (!enhanced_only(word)) return as_standard_key(word);
  }
}
