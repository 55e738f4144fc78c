// Taking the waits and the pause in front of the next slot: the resident
// feeder does it after each key and match, the start of the feeding before
// the first key. Each includes this file and so has a copy of its own: the
// start is not resident, and the resident part's calls are its own.
#ifndef KEYSPOOL_FEEDER_HOLD_H
#define KEYSPOOL_FEEDER_HOLD_H

#include "keyspool/feeder.h"

// A wait holds the keys until its text shows, a pause until its ticks
// have passed, one wait at a time. The pause after a wait counts from its
// match, and the keys after that stay released; any other pause ends a
// release.
// The ticks of the next slot when it has the pause form (and moves past
// it), else 0.
__attribute__((noinline)) static inline uint16_t take_pause_form() {
  FeederState& f = feeder;
  if (f.next >= f.end) return 0;
  uint16_t slot = *f.next;
  if (!slot_is_pause(slot)) return 0;
  ++f.next;
  return pause_slot_ticks(slot);
}

static inline void feeder_take_hold(bool after_match) {
  FeederState& f = feeder;
  uint16_t ticks = take_pause_form();
  if (ticks == 0) return;
  uint16_t length = take_pause_form();
  if (length != 0) {
    f.wait_left = ticks;
    f.wait_length = static_cast<uint8_t>(length);
    f.released = 0;
    return;
  }
  f.pause_left = ticks;
  if (!after_match) f.released = 0;
}

#endif
