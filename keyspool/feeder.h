// The resident half of KEYSPOOL: hands the keys of a spool macro, one at a
// time, to whichever program asks the BIOS or DOS for a key. Called from the
// interrupt entry stubs (int 16h, 21h, 28h, 1Bh, 1Ch) with interrupts off;
// nothing here calls DOS. The slots hold key words and pauses.
#ifndef KEYSPOOL_FEEDER_H
#define KEYSPOOL_FEEDER_H

#include "common/key_types.h"
#include "macro/spool_slots.h"

// A peek hands out a key only after peeks have come in this many timer ticks
// in a row since the last key went out, and only while DOS is not busy: a
// flush loop before a question peeks within one tick and so finds the ring
// empty, and a program polling for its answer gets it a tick or two later.
const uint8_t kIdlePeekTicks = 2;

// Everything the resident part keeps, in one place, so that a later run of
// KEYSPOOL can read a resident copy's state at the same offsets.
struct FeederState {
  const uint16_t* slots;
  uint16_t slot_count;
  uint16_t next_slot;
  uint16_t keys_left;
  uint16_t pause_left;     // ticks still to wait before the next key
  uint8_t reader_waiting;  // a program sits in int 16h 00h/10h
  uint8_t stopped;         // Ctrl+Break, or a removal that could not free us
  uint8_t ticks;           // counts timer ticks
  uint8_t last_peek_tick;
  uint8_t peek_ticks;      // ticks in a row with a peek since the last key
};

extern FeederState feeder;

// The entry points the interrupt stubs call (extern "C": assembly names them
// plainly).
extern "C" {
// Starts feeding the slots where they stay, on a state still all zero; a
// pause at the front starts at once. Called with interrupts off, once the
// slots are in place: until then the state holds no slots, so the hooks
// hand out nothing.
void feeder_start(const uint16_t* slots, uint16_t slot_count, uint16_t key_count);
// int 16h 00h/10h: a program waits for a key. Feeds one when the ring is empty.
void feeder_on_read();
// The BIOS answered that read: nobody waits any more.
void feeder_on_read_done();
// int 16h 01h/11h, int 21h 0Bh, int 21h 06h with DL=FFh: a program looks.
void feeder_on_peek();
// int 28h: DOS waits for the console.
void feeder_on_idle();
// int 1Ch: one timer tick. Counts pauses down and serves a waiting reader.
void feeder_on_tick();
// int 1Bh (Ctrl+Break), or KEYSPOOL /U that can not leave: no more keys.
void feeder_stop();
}

#endif
