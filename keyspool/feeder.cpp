#include "keyspool/feeder.h"

#include "keyboard/ring_bounds.h"
#include "keyspool/feeder_hold.h"
#include "keyspool/feeder_take_back.h"
#include "keyspool/screen_text.h"
#include "platform/bda.h"
#include "platform/dos_state.h"
#include "platform/interrupts.h"

FeederState feeder;

static void take_back() { feeder_take_back(feeder); }

// The rows that show the pending wait's text now, remembered when the wait
// begins: only a row that shows it anew meets the wait. This search, once
// a wait, runs with interrupts off: only the tick's search, once a tick,
// lets interrupts in, on the entry stubs' stack, from the shallowest
// frames.
void feeder_watch_wait() {
  FeederState& f = feeder;
  if (f.stopped & kStoppedByRemoval) take_back();
  if (f.wait_length != 0) f.shown = screen_rows_showing();
}

// Puts the next key (the word it goes out as, keyspool/feeder_slots.h) at
// the tail when the ring is empty and the tail lies in it. Head and tail
// are read and the tail written with interrupts off (every entry runs with
// them off, and the tick turns them off again after its screen search), so
// the keyboard interrupt never sees a half-made change. A routine of its
// own: the checks before it jump short. The OnTimeout keys, which go out
// after the feeding stopped, are no keys left of the macro's flow.
__attribute__((noinline)) static void feed() {
  FeederState& f = feeder;
  RingBounds ring = ring_bounds();
  uint16_t tail = bda_read_word(kBdaTypeAheadTail);
  if (bda_read_word(kBdaTypeAheadHead) == tail && tail >= ring.start && tail < ring.end) {
    uint16_t word = resident_word(f.next);
    bda_write_word(tail, word);
    f.last_word = word;
    f.last_at = tail;
    f.next = static_cast<uint16_t>(f.next + 2);
    tail = static_cast<uint16_t>(tail + 2);
    if (tail >= ring.end) tail = ring.start;
    bda_write_word(kBdaTypeAheadTail, tail);
    f.tail_after = tail;
    f.keys_left = static_cast<uint16_t>(f.keys_left - (f.stopped == kFeeding));
    f.empty_peeks = 0;
    feeder_take_hold();
    feeder_watch_wait();
  }
}

// True when a key may go out now: no pause or wait holds it, the feeding
// has not stopped (the OnTimeout keys go out after a time-out), and DOS is
// not handling a critical error. A pending wait always has ticks left (the
// tick that finds none ends it), so the count of ticks tells both.
static bool key_due() {
  FeederState& f = feeder;
  return !(f.stopped & kStoppedHandsOutNothing) && f.hold_left == 0 && f.next < f.end && !dos_critical_error();
}

__attribute__((noinline)) static void feed_if_due() {
  if (key_due()) feed();
}

void feeder_on_read() {
  ++feeder.readers;
  feed_if_due();
}

// One less, down to 0 (a call's end without its start changes nothing):
// a subtraction of the comparison, without a jump.
static inline void count_down(uint8_t& count) { count = static_cast<uint8_t>(count - (count != 0)); }

void feeder_on_read_done(uint16_t word) {
  FeederState& f = feeder;
  count_down(f.readers);
  if (f.last_at != 0 && word == f.last_word) {
    f.last_at = 0;
    ++f.keys_read;
  }
}

void feeder_on_dos_read() { ++feeder.dos_reads; }

void feeder_on_dos_read_done() { count_down(feeder.dos_reads); }

// Peeks DOS makes inside its own calls (a Ctrl+C check during a disk
// write, a program being loaded) are no program asking for a key and are
// left out, unless DOS is reading the console for a program. Of the
// others, those that find the ring empty while a key is due count; the
// one after kIdlePeeks of them gets the key.
void feeder_on_peek() {
  FeederState& f = feeder;
  if (dos_busy() && f.dos_reads == 0) return;
  if (bda_read_word(kBdaTypeAheadHead) != bda_read_word(kBdaTypeAheadTail) || !key_due()) return;
  if (f.empty_peeks < kIdlePeeks) {
    ++f.empty_peeks;
    return;
  }
  feed();
}

// The ticks are the BIOS's: a program's int 1Ch that does not pass the
// tick on changes nothing here. Midnight sets the count back: one tick.
// A wait's text is looked for before its time is counted: a text that
// shows in its last tick still matches. It matches when a row shows it
// that did not when the wait began (more rows show it, or as many with
// other contents); rows that stop showing it are forgotten, so that the
// text shown again there is new (not while KEYSPOOL holds the wait for
// its own line, kShownNothingYet). When the wait runs out, the key before
// it goes back out of the ring unread, and the OnTimeout keys take the
// place of the keys still to come.
void feeder_on_tick() {
  FeederState& f = feeder;
  uint16_t now = bda_read_word(kBdaTicks);
  uint16_t ticks = static_cast<uint16_t>(now - f.last_tick);
  if (ticks > 0x7FFF) ticks = 1;
  f.last_tick = now;
  if (f.wait_length != 0 && !f.stopped) {
    interrupts_on();
    uint16_t shown = screen_rows_showing();
    interrupts_off();
    if (f.break_seen) {
      feeder_stop();
      return;
    }
    // As many rows or more (the hash bits set, no fewer rows compare
    // higher), and not the same: no rows (0) never passes, as every value
    // taken is 0 or has a row.
    if ((shown | kShownHashBits) >= f.shown && shown != f.shown) {
      f.text = static_cast<uint16_t>(f.text + f.wait_length);
      f.wait_length = 0;
      feeder_take_hold();
      feeder_watch_wait();
      ticks = 1;  // the hold taken now counts whole ticks from here
    } else if (f.hold_left <= ticks) {
      f.stopped = kStoppedByTimeout;
      take_back();
      f.next = f.end;
      f.end = f.timeout_end;
    } else if (f.shown != kShownNothingYet) {
      f.shown = shown;  // rows gone are forgotten; a hold stays until the screen is taken
    }
  }
  f.hold_left = f.hold_left > ticks ? static_cast<uint16_t>(f.hold_left - ticks) : 0;
  if (f.readers != 0) feed_if_due();
}

// A feeding that still hands out keys stops for Ctrl+Break (a time-out
// keeps its reason, with the Ctrl+Break bit beside it): an addition of the
// comparison, without a jump. The BIOS empties the ring for Ctrl+Break
// before int 1Bh and then puts its own 0000h there, which is no key of
// KEYSPOOL's to take back.
void feeder_stop() {
  FeederState& f = feeder;
  static_assert(kStoppedByBreak == 1, "one more");
  f.stopped = static_cast<uint8_t>(f.stopped + ((f.stopped & kStoppedHandsOutNothing) == 0));
  f.last_at = 0;
}
