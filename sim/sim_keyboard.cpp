/*
 * Tests, takes and reshapes key words from the ring in the BIOS data area, and refills an empty
 * ring with the next batch of typed keys.
 */
#include "sim/sim_keyboard.h"

#include "sim/sim_pc.h"

bool sim_ring_has_key() { return sim_bda_word(0x1A) != sim_bda_word(0x1C); }

// Needs a waiting key: on an empty ring the head would step past the tail and stale slots would
// count as keys.
KeyWord sim_ring_take() {
  uint16_t head = sim_bda_word(0x1A);
  KeyWord key = sim_bda_word(head);
  sim_put_bda_word(0x1A, sim_ring_next(head));
  return key;
}

bool sim_bios_drops(KeyWord word) {
  uint8_t character = static_cast<uint8_t>(word & 0xFF);
  return sim.bios_drops_enhanced_keys && (character == 0x00 || character == 0xE0) && (word >> 8) >= 0x85;
}

KeyWord sim_bios_standard_form(KeyWord word) {
  if ((word & 0xFF) == 0xE0 && (word >> 8) != 0) return static_cast<KeyWord>(word & 0xFF00);
  return word;
}

void sim_wait_for_key(const std::string& who) {
  if (sim_ring_has_key()) return;
  if (sim.typed.empty()) throw SimHang(who + " waits for a key that is never typed");
  for (KeyWord key : sim.typed.front()) sim_store_key(key);
  sim.typed.pop_front();
}
