// The feeder's memory on the simulated PC: the resident copy's slots and
// texts in sim_spool, from kSimMemoryAt.
#include "platform/resident_memory.h"

#include "sim/sim_spool.h"

uint16_t resident_word(uint16_t at) {
  return static_cast<uint16_t>(sim_resident_byte(at) | sim_resident_byte(static_cast<uint16_t>(at + 1)) << 8);
}
