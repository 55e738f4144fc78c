// Where the type-ahead ring lies: KEYFEED fills it, and KEYSPOOL's
// resident part feeds it, by this one rule.
#ifndef KEYBOARD_RING_BOUNDS_H
#define KEYBOARD_RING_BOUNDS_H

#include "platform/bda.h"

// The bounds at 40:80 and 40:82 describe a usable ring when both are even,
// the start lies at or above 1Eh and the end leaves room for two slots or
// more. Anything else (an XT BIOS has no such fields) means the standard
// ring at 1Eh-3Dh, so a standard machine is written exactly as always.
inline bool ring_bounds_usable(uint16_t start, uint16_t end) {
  return ((start | end) & 1) == 0 && start >= kBdaTypeAheadStart && end >= start &&
         static_cast<uint16_t>(end - start) >= 4;
}

// The ring the BIOS wraps in: 40:80-40:82 when usable, else 1Eh-3Eh.
struct RingBounds {
  uint16_t start;
  uint16_t end;  // one past the last slot
};
inline RingBounds ring_bounds() {
  uint16_t start = bda_read_word(kBdaRingStart);
  uint16_t end = bda_read_word(kBdaRingEnd);
  if (!ring_bounds_usable(start, end)) return RingBounds{kBdaTypeAheadStart, kBdaTypeAheadEnd};
  return RingBounds{start, end};
}

#endif
