// Screen and keyboard services of KEYFEED, KEYTAPER and KEYSPOOL. Text goes
// to standard output, so it follows redirection; clearing, the cursor and
// the bell go to the video BIOS. Nothing here reports a failure.
#ifndef SERVICES_CONSOLE_H
#define SERVICES_CONSOLE_H

#include "common/bytes.h"

// Largest line input_line takes, the closing CR included.
const uint8_t kLineInputCapacity = 255;

// Clears every row of the screen (25, or the EGA rows byte + 1) to blanks on
// attribute 07h and puts the cursor of page 0 at row 1, column 1.
void clear_screen();
// Moves the cursor of the active page to the 0-based row (high byte) and
// column (low byte) of place, the form the video BIOS takes.
void move_cursor(uint16_t place);
// Moves the cursor of the active page to a 1-based row and column; each
// value minus one is taken as a byte, unchecked. Inline, so that a constant
// place reaches move_cursor as one word.
inline void locate(int16_t row, int16_t column) {
  move_cursor(static_cast<uint16_t>((row - 1) * 0x100 | ((column - 1) & 0xFF)));
}
// Writes the bytes unchanged, with no line end.
void print_text(ByteView s);
// Writes the bytes, then CR LF.
void print_line(ByteView s);
// Writes a sign byte ("-" or blank), the decimal digits, a blank and CR LF.
void print_number_line(int16_t n);
// Shows the prompt, reads a line with the system's editing, moves to the next
// line and stores the line's first field in field: leading blanks skipped, a
// quoted field up to its closing quote, else up to the first comma.
void input_line(ByteView prompt, ByteString& field);
// Returns at once: 0 bytes when no key waits, else the character, or 00h and
// the scan code for an extended key. The key is taken, not echoed.
void poll_key(ByteString& key);
// Polls until a key comes and throws it away; an extended key counts once.
void wait_for_key();
// Sounds the bell once.
void beep();

#endif
