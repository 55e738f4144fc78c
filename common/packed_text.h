// Packed texts: the help pages of the programs, packed when the programs are
// built (tools/pack_pages) and unpacked just before they are shown, so that
// a page costs the program about two thirds of its length.
//
// A packed text is a run of items ended by a 00h byte. A byte 01h-7Fh is
// itself. A byte 80h-FFh and the byte after it form the big-endian word
// 1LLLLDDD DDDDDDDD: a copy of L + 3 bytes from D bytes back in what was
// unpacked so far, made byte by byte, so a copy may take bytes it writes
// itself (D = 1 repeats the last byte). Texts therefore hold only 01h-7Fh.
#ifndef COMMON_PACKED_TEXT_H
#define COMMON_PACKED_TEXT_H

#include <stdint.h>

const uint8_t kPackedTextEnd = 0x00;
const uint8_t kPackedCopyFlag = 0x80;
const uint16_t kPackedCopyMinBytes = 3;
const uint16_t kPackedCopyMaxBytes = kPackedCopyMinBytes + 0x0F;
const uint16_t kPackedCopyMaxDistance = 0x07FF;
// Longest text a page may unpack to: a screen of 25 lines of 80 columns with
// their CR LF ends fits, and so does every distance of a copy.
const uint16_t kPackedPageMaxBytes = 2048;

// Unpacks a packed text to out and returns the end of what it wrote. The
// text is trusted: it comes from the build, which checked that it unpacks
// to its source within kPackedPageMaxBytes.
uint8_t* unpack_text(const uint8_t* packed, uint8_t* out);

#endif
