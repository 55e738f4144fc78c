// DOS code page 437, the code page of the PC's text screen: its bytes 00h
// to 7Fh are ASCII, its bytes 80h to FFh letters, signs and box drawing.
#ifndef COMMON_CODE_PAGE_437_H
#define COMMON_CODE_PAGE_437_H

#include <stdint.h>

// The byte in code page 437 of a code point, or -1 when the code page has
// no such character. ASCII's control characters stand for themselves.
int code_page_437_byte(uint32_t code_point);

// The code point of a byte of code page 437. With glyphs, bytes 01h to 1Fh
// and 7Fh are the signs the text screen shows for them (a smiling face, a
// heart, arrows, ...) and 00h a blank; without, they stand for themselves.
uint32_t code_page_437_code_point(uint8_t byte, bool glyphs);

#endif
