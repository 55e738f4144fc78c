// How long a Wait or a Timeout lasts, as written after its colon: ticks of
// the PC's timer, or a time in milliseconds, seconds or minutes.
#ifndef KEYMACRO_WAIT_TIME_H
#define KEYMACRO_WAIT_TIME_H

#include "common/bytes.h"

// The ticks written from text.data[at] on: digits alone are ticks (1 to
// kPauseMaxTicks); digits and "ms", "s" or "m" (in any case) a time of up
// to 65025 ms, 3571 s or 59 m, turned into the ticks that last at least as
// long (1193182 / 65536 ticks a second, a fraction of a tick rounded up).
// 0 for any other text, for no ticks and for more than kPauseMaxTicks.
uint16_t read_wait_ticks(ByteView text, uint16_t at);

#endif
