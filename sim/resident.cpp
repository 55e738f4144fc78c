// A resident KEYSPOOL on the simulated PC: its slots and texts kept in
// sim_spool, its hooks live for the reader models of sim_spool.h.
#include "platform/resident.h"

#include <cstring>

#include "keyspool/feeder.h"
#include "keyspool/feeder.h"
#include "sim/sim_pc.h"
#include "sim/sim_spool.h"

const uint16_t kSimResidentSegment = 0x1234;

uint16_t resident_segment() { return sim_spool.resident ? kSimResidentSegment : 0; }

void resident_watch(uint16_t) { sim_hook(feeder_watch_wait); }

void resident_hold(uint16_t) { feeder.shown = kShownNothingYet; }

void resident_state(uint16_t, FeederState& state) { state = feeder; }

void resident_read(uint16_t, uint16_t at, uint8_t* out, uint16_t count) {
  for (uint16_t i = 0; i < count; ++i) out[i] = sim_resident_byte(static_cast<uint16_t>(at + i));
}

bool resident_hooks_ours(uint16_t) { return sim_spool.hooks_ours; }

void resident_stop(uint16_t segment) {
  feeder.stopped |= kStoppedByRemoval;
  resident_watch(segment);
}

void resident_remove(uint16_t segment) {
  resident_stop(segment);
  sim_spool.resident = false;
  sim_spool.hooked = false;
  sim_spool.memory.clear();
}

// The slots, then the texts, in the words of the block.
static void place(const SpoolSlots& spool) {
  size_t bytes = 2u * spool.slot_count + spool.text_length;
  std::vector<uint16_t> memory((bytes + 1) / 2);
  std::memcpy(memory.data(), spool.slot, 2u * spool.slot_count);
  std::memcpy(reinterpret_cast<uint8_t*>(memory.data()) + 2u * spool.slot_count, spool.text, spool.text_length);
  sim_spool.memory = memory;
}

bool resident_replace(uint16_t, const SpoolSlots& spool) {
  if (2u * spool.slot_count + spool.text_length > sim_spool.block_bytes) return false;
  place(spool);
  feeder = FeederState{};
  feeder_state_start(kSimMemoryAt, kSimMemoryAt, spool.slot_count,
                     static_cast<uint16_t>(spool.key_count - spool.timeout_keys), spool_flow_slots(spool));
  return true;
}

// A new copy's state is its program's image as DOS loaded it, zeros: no
// state of a copy removed before it (the simulation keeps one feeder).
void stay_resident(const SpoolSlots& spool) {
  feeder = FeederState{};
  place(spool);
  sim_spool.block_bytes = 2u * spool.slot_count + spool.text_length;
  feeder_state_start(kSimMemoryAt, kSimMemoryAt, spool.slot_count,
                     static_cast<uint16_t>(spool.key_count - spool.timeout_keys), spool_flow_slots(spool));
  sim_spool.resident = true;
  sim_spool.hooked = true;
  sim_hook(feeder_watch_wait);
  sim_spool.environment_freed = true;
  throw SimExit{0};
}
