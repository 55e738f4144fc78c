// What the feeder needs of the machine besides the BIOS data area.
#ifndef SPOOLER_FEED_PLATFORM_H
#define SPOOLER_FEED_PLATFORM_H

#include <stdint.h>

// True while DOS is inside a call (its InDOS flag is not 0).
bool dos_busy();
// Disables maskable interrupts and returns what is needed to put back the
// state they were in: a hook must not enable them inside the timer tick.
uint16_t interrupts_save_off();
void interrupts_restore(uint16_t saved);

#endif
