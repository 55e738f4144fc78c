// Video memory as KEYSPOOL's resident part reads the text screen (the
// segment B800h or B000h on the PC; the simulated PC's cells in the tests):
// one segment at a time, from video_open to video_close, with nothing
// else between them.
#ifndef PLATFORM_VIDEO_H
#define PLATFORM_VIDEO_H

#include <stdint.h>

// The reads that follow are of the video memory at segment.
void video_open(uint16_t segment);
// The program's own memory again.
void video_close();

// 0 unless the length bytes at text, an offset of the feeder's memory
// (platform/resident_memory.h), stand as the characters of length cells in
// a row among the count cells from offset on (length 1 to count; a cell is
// two bytes, the character and then its attribute, which is not compared);
// else 8000h with a hash of the characters of the count cells before
// offset and the count cells from it on (a text row and the row above it)
// in the bits below: each step turns the hash left by as many bits as
// cells are still to come, counting this one (modulo 16), and takes the
// next character into its low byte by exclusive or, so that rows that
// differ in one character never hash alike, and a character changed in a
// row changes the hashes of that row and of the one below it differently
// (the same character turned by 8 bits more in one than in the other).
// Changes nothing.
const uint16_t kVideoTextShown = 0x8000;
uint16_t video_row_text(uint16_t offset, uint16_t count, uint16_t text, uint8_t length);

#endif
