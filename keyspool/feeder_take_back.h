// Taking KEYSPOOL's last key back out of the type-ahead ring when the
// feeding ends (a wait that ran out, KEYSPOOL /U), so that no key of the
// macro reaches a program after it. The resident feeder and KEYSPOOL's
// removal (platform/resident.h, on the resident copy's state from
// outside it) each include this file. Call with interrupts off.
#ifndef KEYSPOOL_FEEDER_TAKE_BACK_H
#define KEYSPOOL_FEEDER_TAKE_BACK_H

#include "keyspool/feeder.h"
#include "platform/bda.h"

// The key handed out last goes when it still lies where it went, alone
// and unread: the head still there (a read or a flush moves it; the
// feeder puts a key only into an empty ring) and the tail where it left
// it (a key typed after it stays, and so does KEYSPOOL's).
static inline void feeder_take_back(FeederState& f) {
  if (bda_read_word(kBdaTypeAheadHead) == f.last_at && bda_read_word(kBdaTypeAheadTail) == f.tail_after)
    bda_write_word(kBdaTypeAheadTail, f.last_at);
}

#endif
