// The DOS screen and KEYSPOOL's words as the host shows them: UTF-8 from
// code page 437.
#ifndef KEYRUN_SCREEN_TEXT_H
#define KEYRUN_SCREEN_TEXT_H

#include <string>

// The bytes in UTF-8; with glyphs, the control bytes as the screen shows
// them (common/code_page_437.h).
std::string utf8_of_code_page_437(const std::string& bytes, bool glyphs);

// SCRDUMP's file (the video mode, columns and rows, then the characters
// row by row) as UTF-8 lines, each ended by LF, without the blanks at a
// row's end and the empty rows at the bottom. A graphics mode gives one
// line saying so. False when the file is not SCRDUMP's (shorter than its
// shape says, or no shape).
bool screen_lines(const std::string& dump, std::string& lines);

#endif
