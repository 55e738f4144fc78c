#include "keyspool/feeder.h"

#include "keyboard/ring_bounds.h"
#include "keyspool/feeder_hold.h"
#include "keyspool/screen_text.h"
#include "platform/bda.h"
#include "platform/dos_state.h"
#include "platform/interrupts.h"

FeederState feeder;

// Puts the next key (the word it goes out as, keyspool/feeder_slots.h) at
// the tail when the ring is empty and the tail lies in it. Head and tail
// are read and the tail written with interrupts off (every entry runs with
// them off, and the tick turns them off again after its screen search), so
// the keyboard interrupt never sees a half-made change. A routine of its
// own: the checks before it jump short.
__attribute__((noinline)) static void feed() {
  FeederState& f = feeder;
  RingBounds ring = ring_bounds();
  uint16_t tail = bda_read_word(kBdaTypeAheadTail);
  if (bda_read_word(kBdaTypeAheadHead) == tail && tail >= ring.start && tail < ring.end) {
    bda_write_word(tail, resident_word(f.next));
    f.next = static_cast<uint16_t>(f.next + 2);
    tail = static_cast<uint16_t>(tail + 2);
    if (tail >= ring.end) tail = ring.start;
    bda_write_word(kBdaTypeAheadTail, tail);
    --f.keys_left;
    f.peek_ticks = 0;
    feeder_take_hold_after_key();
  }
}

// The next key goes in when nothing holds it back: no pause or wait, no
// stop, no critical error being handled by DOS. A pending wait always has
// ticks left (the tick that finds none stops the feeding), so the count of
// ticks tells both.
static void feed_if_due() {
  FeederState& f = feeder;
  if (f.stopped || f.hold_left != 0 || f.next >= f.end || dos_critical_error()) return;
  feed();
}

void feeder_on_read() {
  ++feeder.readers;
  feed_if_due();
}

// One less, down to 0 (a call's end without its start changes nothing):
// a subtraction of the comparison, without a jump.
static inline void count_down(uint8_t& count) { count = static_cast<uint8_t>(count - (count != 0)); }

void feeder_on_read_done() { count_down(feeder.readers); }

void feeder_on_dos_read() { ++feeder.dos_reads; }

void feeder_on_dos_read_done() { count_down(feeder.dos_reads); }

// Once a wait has matched, any peek gets the next key. Otherwise peeks DOS
// makes inside its own calls (a Ctrl+C check during a disk write, a
// program being loaded) are no program asking for a key and are left out,
// unless DOS is reading the console for a program; the others count by
// the ticks they come in, a row broken by a tick without one.
void feeder_on_peek() {
  FeederState& f = feeder;
  if (!f.released) {
    if (dos_busy() && f.dos_reads == 0) return;
    uint8_t tick = bda_read_byte(kBdaTicks);
    uint8_t since = static_cast<uint8_t>(tick - f.last_peek_tick);
    f.last_peek_tick = tick;
    // A new tick: the row goes on from the one before (2 ticks, which is
    // all the rule counts) or starts again.
    static_assert(kIdlePeekTicks == 2, "a row counts to 2");
    if (since != 0) f.peek_ticks = static_cast<uint8_t>((since == 1 && f.peek_ticks != 0) + 1);
    if (f.peek_ticks < kIdlePeekTicks) return;
  }
  feed_if_due();
}

// DOS calls int 28h while it waits for a console key; a program may call
// it while it works, which asks for nothing.
void feeder_on_idle() {
  if (feeder.dos_reads != 0 || feeder.released) feed_if_due();
}

// The ticks are the BIOS's: a program's int 1Ch that does not pass the
// tick on changes nothing here. Midnight sets the count back: one tick.
// A wait's text is looked for before its time is counted: a text that
// shows in its last tick still matches.
void feeder_on_tick() {
  FeederState& f = feeder;
  uint16_t now = bda_read_word(kBdaTicks);
  uint16_t ticks = static_cast<uint16_t>(now - f.last_tick);
  if (ticks > 0x7FFF) ticks = 1;
  f.last_tick = now;
  if (f.wait_length != 0 && !f.stopped) {
    interrupts_on();
    bool shows = screen_shows(f.text, f.wait_length);
    interrupts_off();
    if (f.break_seen) {
      feeder_stop();
      return;
    }
    if (shows) {
      f.text = static_cast<uint16_t>(f.text + f.wait_length);
      f.wait_length = 0;
      f.released = 1;
      feeder_take_hold();
      ticks = 0;  // the hold taken now counts from here
    } else if (f.hold_left <= ticks) {
      f.stopped = kStoppedByTimeout;
    }
  }
  f.hold_left = f.hold_left > ticks ? static_cast<uint16_t>(f.hold_left - ticks) : 0;
  if (f.readers != 0) feed_if_due();
}

// Only a feeding that goes on stops for Ctrl+Break: kFeeding (0) becomes
// kStoppedByBreak (1) by an addition of the comparison, without a jump;
// any other reason stays.
void feeder_stop() {
  static_assert(kFeeding == 0 && kStoppedByBreak == 1, "one more than kFeeding");
  feeder.stopped = static_cast<uint8_t>(feeder.stopped + (feeder.stopped == kFeeding));
}
