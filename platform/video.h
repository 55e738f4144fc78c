// Video memory as KEYSPOOL's resident part reads the text screen (the
// segment B800h or B000h on the PC; the simulated PC's cells in the tests).
#ifndef PLATFORM_VIDEO_H
#define PLATFORM_VIDEO_H

#include <stdint.h>

// True when the characters of the cells from segment:offset on are the
// length bytes at text, an offset of the feeder's memory
// (platform/resident_memory.h); length 1 or more; a cell is two bytes, the
// character and then its attribute, which is not compared. Changes nothing.
bool video_shows_text(uint16_t segment, uint16_t offset, uint16_t text, uint8_t length);

#endif
