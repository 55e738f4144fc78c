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

// The rows among rows rows of count cells each, from offset on (rows 0
// meaning 256), in which the length bytes at text, an offset of the
// feeder's memory (platform/resident_memory.h), stand as the characters of
// length cells in a row (length 1 to count; a cell is two bytes, the
// character and then its attribute, which is not compared): their count
// times kVideoRowShown (modulo 32), and in kVideoHashBits the exclusive
// or of the low bits of each such row's hash. A row's hash is of the
// characters of the count cells before it and its own count cells (the
// row and the row above it): each step turns the hash left by as many
// bits as cells are still to come, counting this one (modulo 16), and
// takes the next character into its low byte by exclusive or, so that
// rows that differ in one character never hash alike, and a character
// changed in a row changes the hashes of that row and of the one below it
// differently (the same character turned by 8 bits more in one than in
// the other). Changes nothing.
const uint16_t kVideoRowShown = 0x800;
const uint16_t kVideoHashBits = 0x7FF;
uint16_t video_rows_text(uint16_t offset, uint16_t count, uint8_t rows, uint16_t text, uint8_t length);

#endif
