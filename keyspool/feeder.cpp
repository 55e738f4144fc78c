#include "keyspool/feeder.h"

#include "keyboard/ring_bounds.h"
#include "platform/bda.h"
#include "platform/dos_state.h"
#include "platform/interrupts.h"

FeederState feeder;

// Pauses wait between the key before them and the key after them: the
// count starts when the key before goes out (or at the start).
static void take_pause() {
  FeederState& f = feeder;
  if (f.next_slot < f.slot_count && slot_is_pause(f.slots[f.next_slot]))
    f.pause_left = pause_slot_ticks(f.slots[f.next_slot++]);
}

// Called once, on a state that is still all zero (a fresh program image).
void feeder_start(const uint16_t* slots, uint16_t slot_count, uint16_t key_count) {
  feeder.slots = slots;
  feeder.slot_count = slot_count;
  feeder.keys_left = key_count;
  take_pause();
}

// Puts the next key at the tail when the ring is empty and nothing holds it
// back. Head and tail are read and the tail written with interrupts off, so
// the keyboard interrupt never sees a half-made change.
static void feed_if_due() {
  FeederState& f = feeder;
  if (f.stopped || f.pause_left != 0 || f.next_slot >= f.slot_count) return;
  RingBounds ring = ring_bounds();
  uint16_t saved = interrupts_save_off();
  uint16_t tail = bda_read_word(kBdaTypeAheadTail);
  if (bda_read_word(kBdaTypeAheadHead) == tail && tail >= ring.start && tail < ring.end) {
    bda_write_word(tail, f.slots[f.next_slot++]);
    tail = static_cast<uint16_t>(tail + 2);
    if (tail >= ring.end) tail = ring.start;
    bda_write_word(kBdaTypeAheadTail, tail);
    --f.keys_left;
    f.peek_ticks = 0;
    take_pause();
  }
  interrupts_restore(saved);
}

void feeder_on_read() {
  feeder.reader_waiting = 1;
  feed_if_due();
}

void feeder_on_read_done() { feeder.reader_waiting = 0; }

// Peeks DOS makes inside its own calls (a Ctrl+C check during a disk write,
// a program being loaded) are no program asking for a key: they are left
// out of the count.
void feeder_on_peek() {
  FeederState& f = feeder;
  if (dos_busy()) return;
  if (f.ticks != f.last_peek_tick) {
    f.peek_ticks = static_cast<uint8_t>(f.ticks - f.last_peek_tick) == 1 && f.peek_ticks < 0xFF
                       ? static_cast<uint8_t>(f.peek_ticks + 1)
                       : 1;
    f.last_peek_tick = f.ticks;
  }
  if (f.peek_ticks >= kIdlePeekTicks) feed_if_due();
}

void feeder_on_idle() { feed_if_due(); }

void feeder_on_tick() {
  FeederState& f = feeder;
  ++f.ticks;
  if (f.pause_left != 0) --f.pause_left;
  if (f.reader_waiting) feed_if_due();
}

void feeder_stop() { feeder.stopped = 1; }
