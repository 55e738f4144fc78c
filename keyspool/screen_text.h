// The text screen as KEYSPOOL's waits look at it: the visible page of a
// text mode, read from video memory. Resident with the feeder.
#ifndef KEYSPOOL_SCREEN_TEXT_H
#define KEYSPOOL_SCREEN_TEXT_H

#include <stdint.h>

#include "platform/video.h"

// The rows of the visible page on which the pending wait's text (the
// feeder's text and wait_length: wait_length bytes at an offset of the
// feeder's memory, platform/resident_memory.h) stands, exactly: their count times kShownRow, and in kShownHashBits the
// exclusive or of a hash of each such row's characters with those of the
// row above it (platform/video.h), so that the same rows with the same
// characters, wherever the screen scrolled them, give the same value. Modes 0-3 and 7, the mode,
// columns, rows and page start taken from the BIOS data area (40:49,
// 40:4A, 40:84, 40:4E; 25 rows when 40:84 holds 0); 0 in any other mode.
const uint16_t kShownRow = kVideoRowShown;
const uint16_t kShownHashBits = kVideoHashBits;
// It reads the two itself: both its callers search for that text, and
// arguments would cost their loads at each call.
uint16_t screen_rows_showing();

#endif
