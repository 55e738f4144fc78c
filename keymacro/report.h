// KEYMACRO's output: lines built in one buffer and written whole, on
// standard output (the listing, the usage) or standard error (one-line
// messages, each naming the argument it is about).
#ifndef KEYMACRO_REPORT_H
#define KEYMACRO_REPORT_H

#include "common/bytes.h"

const uint16_t kStandardError = 2;
// The longest line KEYMACRO builds; bytes past it are dropped. A message
// line holds a script's line number, the word as quoted and the longest
// reason.
const uint8_t kLineBytesMax = 160;
// How much of a refused argument a message quotes: its first whole
// characters up to 40 bytes, then "...".
const uint16_t kQuotedBytesMax = 40;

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
// Each report is one line on standard error, opened by kOsMessagePrefix.
// The argument as quoted (its first whole characters up to
// kQuotedBytesMax bytes, then "..."), ": " and the reason; after
// report_place, the script's name, " line ", the line's number and ": "
// before them (for that report only).
void report(ByteView argument, const char* reason);
// Puts " line ", the number and ": " on the line for the report that
// follows, which names the script before them.
void report_place(ByteView name, uint16_t line);
// A file's name whole, ": " and the reason, then ": " and the system's
// reason when it gives one (os_failure_reason).
void report_file(ByteView name, const char* reason);

#endif
