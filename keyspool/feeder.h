// The resident half of KEYSPOOL: hands the keys of a spool macro, one at a
// time, to whichever program asks the BIOS or DOS for a key. Called from the
// interrupt entry stubs (int 16h, 21h, 1Bh, 08h) with interrupts off;
// nothing here calls DOS. The slots hold key words, pauses and waits in
// the resident form (keyspool/feeder_slots.h), the waits' texts right
// after them.
#ifndef KEYSPOOL_FEEDER_H
#define KEYSPOOL_FEEDER_H

#include "common/key_types.h"

// A peek finds a key only from a program that has been waiting for one:
// after this many peeks in a row found the ring empty while a key was due
// (no pause or wait holding it). A flush loop stops at its first empty
// peek, so a flush before or after a question never takes a key, even two
// flushes in a row; a program polling for its answer peeks on and gets it
// at its next peek. A blocking read gets a key at once.
const uint8_t kIdlePeeks = 2;

// Why the feeding stopped (FeederState::stopped): bits, the first reason
// kept. After a wait ran out, the keys the macro gives for that case
// (its OnTimeout keys) still go out, until Ctrl+Break or a removal.
enum FeederStop : uint8_t {
  kFeeding = 0,
  kStoppedByBreak = 1,
  kStoppedByRemoval = 2,
  kStoppedHandsOutNothing = 3,  // mask: either of the two above
  kStoppedByTimeout = 4,
};

// A wait's shown value that no screen meets (no screen shows a text on 31
// rows with all hash bits set), until the feeder takes the screen.
const uint16_t kShownNothingYet = 0xFFFF;

// Everything the resident part keeps, in one place, so that a later run of
// KEYSPOOL can read a resident copy's state at the same offsets.
struct FeederState {
  uint16_t next;            // offset of the next slot (platform/resident_memory.h)
  uint16_t end;             // one past the last key of the macro's own flow
  uint16_t key_count;       // keys of that flow
  uint16_t keys_left;       // of them, not handed out yet
  uint16_t text;            // offset of the text of the wait pending (or that ran out), then the next
  uint16_t hold_left;       // ticks the pause still holds the keys, or the pending wait may still wait
  uint16_t last_tick;       // the BIOS tick count (40:6C) when ticks were last counted
  uint16_t keys_read;       // keys a program's read returned
  uint16_t timeout_end;     // one past the OnTimeout keys, which start at end (end when none)
  uint16_t last_word;       // the key word handed out last
  uint16_t last_at;         // where in the ring it went while no program has read it; 0 once read
  uint16_t tail_after;      // the tail it left
  uint16_t shown;           // the rows showing the pending wait's text (keyspool/screen_text.h)
                            // when it began, or kShownNothingYet
  uint8_t wait_length;      // the pending wait's text length; 0 when none waits
  uint8_t break_seen;       // Ctrl+Break came: set by the int 1Bh entry itself, even while the feeder runs
  uint8_t readers;          // programs inside int 16h 00h/10h
  uint8_t dos_reads;        // programs inside a DOS console read
  uint8_t stopped;          // FeederStop bits
  uint8_t empty_peeks;      // peeks in a row that found no key while one was due, up to kIdlePeeks
};

extern FeederState feeder;

// Starts feeding the slots, the waits' texts right after them, on the
// state `feeder` still all zero: key_count keys of the macro's own flow,
// then from slot timeout_slot on the OnTimeout keys. A wait or pause at
// the front starts at once; a wait is met by no screen until the feeder
// has taken what the screen shows (feeder_watch_wait, by the presence
// call). The slots are read where they lie now (the offset slots); the
// state points where they are going (placed, the same or where the copy
// puts them), so the hooks hand out nothing until they lie there (a copy
// made with interrupts still off). Not resident (keyspool/feeder_start.cpp):
// KEYSPOOL calls it before the slots move over its start-up code.
void feeder_state_start(uint16_t slots, uint16_t placed, uint16_t slot_count, uint16_t key_count,
                        uint16_t timeout_slot);

// The entry points the interrupt stubs call (extern "C": assembly names them
// plainly).
extern "C" {
// The presence call (a KEYSPOOL run, and the start of the feeding once the
// slots lie in place): the rows that show the pending wait's text now are
// taken as shown before the wait, so that only text shown after it meets
// the wait (KEYSPOOL's own state line never does). Once KEYSPOOL /U has
// stopped the feeding, the key handed out last goes back out of the ring
// when it still lies there unread (keyspool/feeder_take_back.h).
void feeder_watch_wait();
// int 16h 00h/10h: a program waits for a key. Feeds one when the ring is empty.
void feeder_on_read();
// The BIOS answered that read with this key word: a key of the macro's
// counts as read.
void feeder_on_read_done(uint16_t word);
// int 16h 01h/11h, int 21h 0Bh, int 21h 06h with DL=FFh: a program looks.
void feeder_on_peek();
// int 21h 01h, 07h, 08h, 0Ah, 0Ch, and 3Fh on handle 0: DOS reads the
// console for a program; and its end.
void feeder_on_dos_read();
void feeder_on_dos_read_done();
// int 08h, after the BIOS has counted the tick: counts pauses and waits by
// the BIOS tick count, looks for a pending wait's text on the screen (with
// interrupts on), and serves a waiting reader.
void feeder_on_tick();
// int 1Bh (Ctrl+Break): no more keys. The entry sets break_seen first, so
// a Ctrl+Break that comes while the feeder runs (a screen search, with
// interrupts on), when the entry can not call it, stops the feeding at the
// next tick.
void feeder_stop();
}

#endif
