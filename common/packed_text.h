// Packed texts: every text of a program (its help pages, screen texts and
// messages) packed as one stream when the program is built
// (tools/pack_pages) and unpacked once when it starts, so that its texts
// cost it about three fifths of their length. Each text is then a span of
// the unpacked stream.
//
// A packed text is a run of items ended by a 00h byte:
//   01h-1Fh      one of the program's 31 pairs: byte n stands for the two
//                bytes at 2n-2 and 2n-1 of its pair table (CR LF among them);
//   20h-7Fh      the byte itself;
//   80h-FFh, b   the big-endian word 1LLLLDDD DDDDDDDD: a copy of L + 3
//                bytes from D bytes back in what was unpacked so far, made
//                byte by byte, so a copy may take bytes it writes itself
//                (D = 1 repeats the last byte).
// A text therefore holds 20h-7Fh and the bytes below 20h its pairs hold:
// CR LF line ends, and the 00h that ends a text taken as a C string. A copy
// may reach back into the texts before it in the stream.
#ifndef COMMON_PACKED_TEXT_H
#define COMMON_PACKED_TEXT_H

#include <stdint.h>

const uint8_t kPackedTextEnd = 0x00;
const uint8_t kPackedPairLast = 0x1F;
const uint8_t kPackedLiteralFirst = 0x20;
const uint8_t kPackedCopyFlag = 0x80;
const uint16_t kPackedCopyMinBytes = 3;
const uint16_t kPackedCopyMaxBytes = kPackedCopyMinBytes + 0x0F;
const uint16_t kPackedCopyMaxDistance = 0x07FF;
// Longest text a page may unpack to: a screen of 25 lines of 80 columns with
// their CR LF ends fits.
const uint16_t kPackedPageMaxBytes = 2048;

// A text's place in its program's unpacked stream.
struct TextSpan {
  uint16_t at;
  uint16_t length;
};

// Unpacks a packed text to out with the program's pair table and returns the
// end of what it wrote. The text is trusted: it comes from the build, which
// checked that it unpacks to its source.
uint8_t* unpack_text(const uint8_t* packed, const uint8_t* pairs, uint8_t* out);

#endif
