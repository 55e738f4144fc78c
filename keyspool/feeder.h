// The resident half of KEYSPOOL: hands the keys of a spool macro, one at a
// time, to whichever program asks the BIOS or DOS for a key. Called from the
// interrupt entry stubs (int 16h, 21h, 28h, 1Bh, 08h) with interrupts off;
// nothing here calls DOS. The slots hold key words, pauses and waits in
// the resident form (keyspool/feeder_slots.h), the waits' texts right
// after them.
#ifndef KEYSPOOL_FEEDER_H
#define KEYSPOOL_FEEDER_H

#include "common/key_types.h"

// Without a wait that has matched, a peek hands out a key only after peeks
// have come in this many timer ticks in a row since the last key went out,
// and only while DOS is not busy (or busy reading the console for a
// program): a flush loop before a question peeks within one tick and so
// finds the ring empty, and a program polling for its answer gets it a
// tick or two later.
const uint8_t kIdlePeekTicks = 2;

// Why the feeding stopped (FeederState::stopped).
enum FeederStop : uint8_t { kFeeding, kStoppedByBreak, kStoppedByRemoval, kStoppedByTimeout };

// Everything the resident part keeps, in one place, so that a later run of
// KEYSPOOL can read a resident copy's state at the same offsets.
struct FeederState {
  uint16_t next;            // offset of the next slot (platform/resident_memory.h)
  uint16_t end;             // one past the last
  uint16_t key_count;
  uint16_t keys_left;
  uint16_t text;           // offset of the text of the wait pending (or that ran out), then the next
  uint16_t hold_left;      // ticks the pause still holds the keys, or the pending wait may still wait
  uint16_t last_tick;      // the BIOS tick count (40:6C) when ticks were last counted
  uint8_t wait_length;     // the pending wait's text length; 0 when none waits
  uint8_t released;        // a wait matched: the keys up to the next hold go at once
  uint8_t readers;         // programs inside int 16h 00h/10h
  uint8_t dos_reads;       // programs inside a DOS console read
  uint8_t stopped;         // a FeederStop
  uint8_t last_peek_tick;  // low byte of 40:6C at the last peek
  uint8_t peek_ticks;      // ticks in a row with a peek since the last key, up to kIdlePeekTicks
  uint8_t break_seen;      // Ctrl+Break came: set by the int 1Bh entry itself, even while the feeder runs
};

extern FeederState feeder;

// Starts feeding the slots, the waits' texts right after them, on the
// state `feeder` still all zero; a wait or pause at the front starts at
// once. The slots are read where they lie now (the offset slots); the
// state points where they are going (placed, the same or where the copy
// puts them), so the hooks hand out nothing until they lie there (a copy
// made with interrupts still off). Not resident (keyspool/feeder_start.cpp):
// KEYSPOOL calls it before the slots move over its start-up code.
void feeder_state_start(uint16_t slots, uint16_t placed, uint16_t slot_count, uint16_t key_count);

// The entry points the interrupt stubs call (extern "C": assembly names them
// plainly).
extern "C" {
// int 16h 00h/10h: a program waits for a key. Feeds one when the ring is empty.
void feeder_on_read();
// The BIOS answered that read.
void feeder_on_read_done();
// int 16h 01h/11h, int 21h 0Bh, int 21h 06h with DL=FFh: a program looks.
void feeder_on_peek();
// int 21h 01h, 07h, 08h, 0Ah, 0Ch, and 3Fh on handle 0: DOS reads the
// console for a program; and its end.
void feeder_on_dos_read();
void feeder_on_dos_read_done();
// int 28h: DOS is idle.
void feeder_on_idle();
// int 08h, after the BIOS has counted the tick: counts pauses and waits by
// the BIOS tick count, looks for a pending wait's text on the screen (with
// interrupts on), and serves a waiting reader.
void feeder_on_tick();
// int 1Bh (Ctrl+Break): no more keys. The entry sets break_seen first, so a
// Ctrl+Break that comes while the feeder runs (the tick's screen search,
// with interrupts on), when the entry can not call it, stops the feeding
// after the search.
void feeder_stop();
}

#endif
