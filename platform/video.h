// Video memory as KEYSPOOL's resident part reads the text screen (the
// segment B800h or B000h on the PC; the simulated PC's cells in the tests).
#ifndef PLATFORM_VIDEO_H
#define PLATFORM_VIDEO_H

#include <stdint.h>

// The byte at segment:offset of the video memory; changes nothing.
uint8_t video_read_byte(uint16_t segment, uint16_t offset);

#endif
