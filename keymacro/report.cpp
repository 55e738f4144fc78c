/*
 * Builds output in one shared line buffer: the put functions append, drop_line_from takes back the
 * end, and end_line writes the line and empties it. A report writes its opening name straight to
 * standard error and the buffered line after it, so whatever is already on the line becomes part
 * of the report.
 */
#include "keymacro/report.h"

#include "generated/keymacro_texts.h"
#include "keymacro/did_you_mean.h"
#include "keymacro/keymacro_texts.h"
#include "platform/os_conventions.h"
#include "platform/os_files.h"

static uint8_t line[kLineBytesMax];
// One byte, so kLineBytesMax has to fit in it; bytes put on a full line are dropped silently.
static uint8_t line_length;

void put_byte(uint8_t b) {
  if (line_length < kLineBytesMax) line[line_length++] = b;
}

void put_text(const char* s) {
  while (*s) put_byte(static_cast<uint8_t>(*s++));
}

void put_bytes(ByteView s) {
  for (uint16_t i = 0; i < s.length; ++i) put_byte(s.data[i]);
}

// The higher digits first, by recursion; at least `digits` of them.
static void put_digits(uint16_t n, uint16_t base, int16_t digits) {
  // put_hex(10, 2) first recurses with 0 and one digit, then puts its own: "0A".
  if (n >= base || digits > 1) put_digits(static_cast<uint16_t>(n / base), base, static_cast<int16_t>(digits - 1));
  uint8_t digit = static_cast<uint8_t>(n % base);
  put_byte(static_cast<uint8_t>(digit < 10 ? '0' + digit : 'A' - 10 + digit));
}

void put_decimal(uint16_t n) { put_digits(n, 10, 1); }

void put_hex(uint16_t value, uint8_t digits) { put_digits(value, 16, digits); }

// The view shares the buffer: bytes put after a drop overwrite what it shows.
ByteView line_so_far() { return ByteView{line, line_length}; }

void drop_line_from(uint16_t length) {
  if (length < line_length) line_length = static_cast<uint8_t>(length);
}

static void write_bytes_to(uint16_t handle, ByteView s) {
  uint16_t written = 0;
  os_write(handle, s.data, s.length, written);
}

void end_line(uint16_t handle) {
  write_bytes_to(handle, line_so_far());
  write_bytes_to(handle, kOsLineEnd);
  line_length = 0;
}

// The message's opening and the name, written as they are, so the line
// holds the rest.
static void start_report(ByteView name) {
  if (kOsMessagePrefix.length != 0) write_bytes_to(kStandardError, kOsMessagePrefix);
  write_bytes_to(kStandardError, name);
}

static void end_report(const char* reason) {
  put_text(": ");
  put_text(os_refusal_text(reason));
  put_after_refusal(reason);
  end_line(kStandardError);
}

void report_file(ByteView name, const char* reason) {
  start_report(name);
  // With a system reason the line reads "NAME: reason: system reason".
  const char* system_reason = os_failure_reason();
  if (!system_reason) return end_report(reason);
  put_text(": ");
  put_text(reason);
  end_report(system_reason);
}

// The script the next report's word stands in, or none.
static ByteView place_name;

void report_place(ByteView name, uint16_t line) {
  place_name = name;
  put_text(" line ");
  put_decimal(line);
  put_text(": ");
}

void report(ByteView argument, const char* reason) {
  start_report(place_name);
  // Cleared so that the next report does not name the script again.
  place_name.length = 0;
  uint16_t cut = 0;
  // Steps by whole characters, so the last one may run past kQuotedBytesMax but is never split.
  while (cut < argument.length && cut < kQuotedBytesMax)
    cut = static_cast<uint16_t>(cut + os_character_length(argument, cut));
  put_bytes(ByteView{argument.data, cut});
  if (cut < argument.length) put_text("...");
  end_report(reason);
}
