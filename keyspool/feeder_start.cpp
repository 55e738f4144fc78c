// The start of the feeding: run once, before KEYSPOOL goes resident (or
// when a new macro replaces a resident copy's), so it stays out of the
// resident part.
#include "keyspool/feeder.h"
#include "keyspool/feeder_hold.h"

#include "platform/bda.h"

void feeder_state_start(uint16_t slots, uint16_t placed, uint16_t slot_count, uint16_t key_count,
                        uint16_t timeout_slot) {
  FeederState& f = feeder;
  f.next = slots;
  f.end = static_cast<uint16_t>(slots + 2 * timeout_slot);
  f.key_count = key_count;
  f.keys_left = key_count;
  f.last_tick = bda_read_word(kBdaTicks);
  // No screen meets a wait at the front until the feeder has taken what
  // the screen shows (feeder_watch_wait).
  f.shown = kShownNothingYet;
  feeder_take_hold();
  // The same places in the slots and their texts, where they are going.
  uint16_t moved = static_cast<uint16_t>(placed - slots);
  f.next = static_cast<uint16_t>(f.next + moved);
  f.end = static_cast<uint16_t>(f.end + moved);
  f.timeout_end = static_cast<uint16_t>(placed + 2 * slot_count);
  f.text = f.timeout_end;
}
