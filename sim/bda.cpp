// The BIOS data area of the simulated PC: a 200h-byte image (the data area and the low memory after it) in which every
// write of the program is logged with its width, the interrupt state and
// whether it was one indivisible read-modify-write.
#include "platform/bda.h"

#include "sim/sim_pc.h"

static void check_offset(uint16_t offset, int width) {
  if (offset + width > static_cast<int>(sizeof sim.bda))
    throw SimHang("BIOS data area access outside 40:00-40:1FF at " + std::to_string(offset));
}

uint8_t bda_read_byte(uint16_t offset) {
  check_offset(offset, 1);
  return sim.bda[offset];
}

void bda_write_byte(uint16_t offset, uint8_t value) {
  check_offset(offset, 1);
  sim.bda[offset] = value;
  sim.bda_writes.push_back({offset, 1, value, sim.interrupts_enabled, false});
}

uint16_t bda_read_word(uint16_t offset) {
  check_offset(offset, 2);
  return sim_bda_word(offset);
}

void bda_write_word(uint16_t offset, uint16_t value) {
  check_offset(offset, 2);
  sim.bda[offset] = static_cast<uint8_t>(value);
  sim.bda[offset + 1] = static_cast<uint8_t>(value >> 8);
  sim.bda_writes.push_back({offset, 2, value, sim.interrupts_enabled, false});
}

// The PC makes one AND or one OR: an update that would need both is none
// it can make in one step.
void bda_update_byte(uint16_t offset, uint8_t keep_mask, uint8_t set_bits) {
  check_offset(offset, 1);
  if (keep_mask != 0xFF && set_bits != 0x00)
    throw SimHang("an update of 40:" + std::to_string(offset) + " that both clears and sets bits");
  uint8_t value = static_cast<uint8_t>((sim.bda[offset] & keep_mask) | set_bits);
  sim.bda[offset] = value;
  sim.bda_writes.push_back({offset, 1, value, sim.interrupts_enabled, true});
}

