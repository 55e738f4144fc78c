// A resident KEYSPOOL on the simulated PC: its slots kept in sim_spool, its
// hooks live for the reader models of sim_spool.h.
#include "platform/resident.h"

#include "platform/sim/sim_pc.h"
#include "platform/sim/sim_spool.h"

const uint16_t kSimResidentSegment = 0x1234;

uint16_t resident_segment() { return sim_spool.resident ? kSimResidentSegment : 0; }

void resident_state(uint16_t, FeederState& state) { state = feeder; }

bool resident_hooks_ours(uint16_t) { return sim_spool.hooks_ours; }

void resident_stop(uint16_t) { feeder_stop(); }

void resident_remove(uint16_t) {
  sim_spool.resident = false;
  sim_spool.hooked = false;
  sim_spool.memory.clear();
}

void stay_resident(const SpoolSlots& spool) {
  sim_spool.memory.assign(spool.slot, spool.slot + spool.slot_count);
  feeder_start(sim_spool.memory.data(), spool.slot_count, spool.key_count);
  sim_spool.resident = true;
  sim_spool.hooked = true;
  sim_spool.environment_freed = true;
  throw SimExit{0};
}
