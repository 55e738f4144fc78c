// Taking the waits and the pause in front of the next slot: the resident
// feeder does it after each key and match, the start of the feeding before
// the first key. Each includes this file and so has a copy of its own: the
// start is not resident, and the resident part's calls are its own.
#ifndef KEYSPOOL_FEEDER_HOLD_H
#define KEYSPOOL_FEEDER_HOLD_H

#include "keyspool/feeder.h"
#include "keyspool/feeder_slots.h"
#include "platform/resident_memory.h"

// A wait holds the keys until its text shows, a pause until its ticks
// have passed, one wait at a time; the pause after a wait counts from its
// match.
// The ticks of the next slot when it is a hold (and moves past it), else 0.
__attribute__((noinline)) static inline uint16_t take_hold_ticks() {
  FeederState& f = feeder;
  if (f.next >= f.end) return 0;
  uint16_t ticks = feeder_hold_ticks(resident_word(f.next));
  if (ticks != 0) f.next = static_cast<uint16_t>(f.next + 2);
  return ticks;
}

// One count of ticks serves both: a pause and a wait never hold at once.
// It is called with no wait pending (after a key, or the match that ended
// it), so a pause leaves the wait's length at 0. The hold counts one tick
// more: the tick under way may be all but over when it begins, and a hold
// is never shorter than its ticks (a tick's match takes that one back).
static inline void feeder_take_hold() {
  FeederState& f = feeder;
  uint16_t ticks = take_hold_ticks();
  f.hold_left = ticks;
  if (ticks == 0) return;
  ++f.hold_left;
  f.wait_length = static_cast<uint8_t>(take_hold_ticks());
}

#endif
