// The start of the feeding: run once, before KEYSPOOL goes resident (or
// when a new macro replaces a resident copy's), so it stays out of the
// resident part.
#include "keyspool/feeder.h"
#include "keyspool/feeder_hold.h"

#include "platform/bda.h"

void feeder_state_start(const uint16_t* slots, const uint16_t* placed, uint16_t slot_count, uint16_t key_count) {
  FeederState& f = feeder;
  f.next = slots;
  f.end = slots + slot_count;
  f.key_count = key_count;
  f.keys_left = key_count;
  const uint8_t* text = reinterpret_cast<const uint8_t*>(slots + slot_count);
  f.text = text;
  f.last_tick = bda_read_word(kBdaTicks);
  feeder_take_hold_after_key();
  // The same places in the slots and their texts, where they are going.
  f.next = placed + (f.next - slots);
  f.end = placed + slot_count;
  f.text = reinterpret_cast<const uint8_t*>(placed + slot_count) + (f.text - text);
}
