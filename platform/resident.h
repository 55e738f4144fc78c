// Going resident and finding a resident copy: the operating system's side
// of KEYSPOOL (dos on the PC, sim in the tests).
#ifndef PLATFORM_RESIDENT_H
#define PLATFORM_RESIDENT_H

#include "macro/spool_macro.h"

// KEYSPOOL's feeder state (keyspool/feeder.h), which a platform reads and
// writes whole in a resident copy: its layout is the program's, not the
// platform's.
struct FeederState;

// The segment of a KEYSPOOL already resident, found by its answer to a
// presence call on int 16h (so also behind programs hooked after it); 0
// when none answers.
uint16_t resident_segment();
// The copy at that segment takes the rows that show its pending wait's
// text now as shown before the wait (feeder_watch_wait): what a KEYSPOOL
// run printed never meets it.
void resident_watch(uint16_t segment);
// Until resident_watch, the pending wait of the copy at that segment is met
// by no screen, so that a tick while a KEYSPOOL run prints can not take
// the run's own line for new text.
void resident_hold(uint16_t segment);
// The feeder state of the copy at that segment, read from its memory.
void resident_state(uint16_t segment, FeederState& state);
// count bytes of the copy at that segment from at, an offset of its
// layout (a wait's text of its feeder state), into out.
void resident_read(uint16_t segment, uint16_t at, uint8_t* out, uint16_t count);
// Puts the slots and texts into the memory block of the copy at that
// segment, in place of its macro, and starts its feeder on them afresh
// (interrupts off for the state); false, changing nothing, when they do
// not fit the block. Only for a copy that hands out nothing any more. A
// wait at the front is met by no screen until resident_watch.
bool resident_replace(uint16_t segment, const SpoolSlots& spool);
// True when every vector the copy at that segment took over still points
// into it, so that putting the old ones back unhooks nobody else.
bool resident_hooks_ours(uint16_t segment);
// The copy hands out no more keys (stopped by a removal; a reason it
// stopped for already is told first); it stays in memory. Its last key
// goes back out of the ring when no program read it
// (keyspool/feeder_take_back.h).
void resident_stop(uint16_t segment);
// Takes the copy's last key back out of the ring as above, puts back the
// vectors the copy took over and frees its memory.
void resident_remove(uint16_t segment);
// Starts the feeder on the slots and texts, takes over int 08h, 16h, 1Bh
// and 21h, frees the environment, keeps the resident part and the slots in
// memory (a block of their own where DOS allows), lets the feeder take
// what the screen shows, and ends the program with exit code 0.
[[noreturn]] void stay_resident(const SpoolSlots& spool);

#endif
