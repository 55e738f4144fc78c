// The text screen as KEYSPOOL's waits look at it: the visible page of a
// text mode, read from video memory. Resident with the feeder.
#ifndef KEYSPOOL_SCREEN_TEXT_H
#define KEYSPOOL_SCREEN_TEXT_H

#include <stdint.h>

// True when the length bytes at text (an offset of the feeder's memory,
// platform/resident_memory.h) stand, exactly, somewhere on one row
// of the visible page: modes 0-3 and 7, the mode, columns, rows and page
// start taken from the BIOS data area (40:49, 40:4A, 40:84, 40:4E; 25
// rows when 40:84 holds 0). False in any other mode.
bool screen_shows(uint16_t text, uint8_t length);

#endif
