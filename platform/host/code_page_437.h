// DOS code page 437: the characters of its bytes 80h to FFh, by their
// Unicode code points. Its bytes 00h to 7Fh are ASCII.
#ifndef PLATFORM_HOST_CODE_PAGE_437_H
#define PLATFORM_HOST_CODE_PAGE_437_H

#include <stdint.h>

extern const uint16_t kCodePage437High[128];

// The byte in code page 437 of a code point, or -1 when the code page has
// no such character. ASCII's control characters stand for themselves.
int code_page_437_byte(uint32_t code_point);

#endif
