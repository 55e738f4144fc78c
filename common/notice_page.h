// The distribution terms and warranty disclaimer both programs show as
// their second help page. Each program lays the lines out on its own page.
#ifndef COMMON_NOTICE_PAGE_H
#define COMMON_NOTICE_PAGE_H

#include <stdint.h>

// The maker's notice that ends the first line of each usage page.
#define MAKERS_NOTICE "MIT licensed"

const uint16_t kNoticeLines = 20;
// Terms (lines 1-13, paragraphs parted by empty lines), an empty line, the
// copyright line, an empty line, and the five-line disclaimer from line 16.
extern const char* const kNoticePage[kNoticeLines];
// Index of the copyright line, which the recorder sets off by one more empty line.
const uint16_t kNoticeCopyrightIndex = 13;

#endif
