// KEYMACRO's output: lines built in one buffer and written whole, on
// standard output (the listing, the usage) or standard error (one-line
// messages, each naming the argument it is about).
#ifndef KEYMACRO_REPORT_H
#define KEYMACRO_REPORT_H

#include "common/bytes.h"

const uint16_t kStandardError = 2;
// The longest line KEYMACRO builds; bytes past it are dropped.
const uint8_t kLineBytesMax = 80;

// Each put_ appends to the line being built.
void put_byte(uint8_t b);
void put_text(const char* s);
void put_bytes(ByteView s);
// n in decimal.
void put_decimal(uint16_t n);
// value as `digits` upper-case hexadecimal digits.
void put_hex(uint16_t value, uint8_t digits);
// The line built so far.
ByteView line_so_far();
// Cuts the line back to its first length bytes.
void drop_line_from(uint16_t length);
// Writes the line and the system's line end to the handle; a new line begins.
void end_line(uint16_t handle);
// The argument, whatever its length, then ": " and the reason, on standard
// error.
void report(ByteView argument, const char* reason);

#endif
