// The distribution terms and warranty disclaimer both programs show as
// their second help page. Each program lays the two blocks out on its own
// page. A page text holds its lines one after another, each ended by a NUL.
#ifndef COMMON_NOTICE_PAGE_H
#define COMMON_NOTICE_PAGE_H

#include <stdint.h>

// The maker's notice that ends the first line of each usage page.
#define MAKERS_NOTICE "MIT licensed"

// Three paragraphs of terms, each followed by an empty line.
extern const char kNoticeTerms[];
const uint16_t kNoticeTermsLines = 13;
// The copyright line, an empty line and the five-line disclaimer.
extern const char kNoticeDisclaimer[];
const uint16_t kNoticeDisclaimerLines = 7;

#endif
