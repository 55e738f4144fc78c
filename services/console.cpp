#include "services/console.h"

#include "platform/os_console.h"
#include "platform/os_files.h"
#include "platform/screen.h"

void clear_screen() { screen_clear(); }

void move_cursor(uint16_t place) {
  uint8_t columns = 80;
  uint8_t page = 0;
  screen_get_mode(columns, page);
  screen_set_cursor(page, static_cast<uint8_t>(place >> 8), static_cast<uint8_t>(place));
}

void print_text(ByteView s) {
  uint16_t written = 0;
  os_write(kStandardOutput, s.data, s.length, written);
}

void print_line(ByteView s) {
  print_text(s);
  print_text(text("\r\n"));
}

// The digits are built backwards in front of the blank that follows them.
static uint8_t number_text[8];

void print_number_line(int16_t n) {
  uint8_t* end = number_text + sizeof number_text - 1;
  uint8_t* p = end;
  *p = ' ';
  int32_t value = n;
  uint8_t sign = ' ';
  if (value < 0) {
    sign = '-';
    value = -value;
  }
  do {
    *--p = static_cast<uint8_t>('0' + value % 10);
    value /= 10;
  } while (value != 0);
  *--p = sign;
  print_line(ByteView{p, static_cast<uint16_t>(end + 1 - p)});
}

// The first field of a typed line: see input_line. A quoted field ends at
// its closing quote, any other at a comma; either may run to the line's end.
static ByteView first_field(ByteView line) {
  uint16_t i = 0;
  while (i < line.length && line.data[i] == ' ') ++i;
  ByteView rest = {line.data + i, static_cast<uint16_t>(line.length - i)};
  uint8_t field_end = ',';
  if (rest.length > 0 && rest.data[0] == '"') {
    field_end = '"';
    rest = ByteView{rest.data + 1, static_cast<uint16_t>(rest.length - 1)};
  }
  uint16_t end = bytes_find_byte(rest, field_end);
  return end == 0 ? rest : bytes_prefix(rest, static_cast<uint16_t>(end - 1));
}

// The system's line-input record: its capacity, the count it typed, the line.
static uint8_t line_record[2 + kLineInputCapacity];

void input_line(ByteView prompt, ByteString& field) {
  line_record[0] = kLineInputCapacity;
  line_record[1] = 0;
  print_text(prompt);
  os_line_input(line_record);
  print_line(text(""));
  uint8_t count = line_record[1] < kLineInputCapacity ? line_record[1] : kLineInputCapacity - 1;
  field.length = 0;
  bytes_append(field, first_field(ByteView{line_record + 2, count}));
}

void poll_key(ByteString& key) {
  key.length = 0;
  uint8_t character = 0;
  if (!os_console_poll(character)) return;
  bytes_append_byte(key, character);
  if (character != 0x00) return;
  uint8_t scan_code = 0;
  os_console_poll(scan_code);
  bytes_append_byte(key, scan_code);
}

void beep() { screen_bell(); }

void wait_for_key() { os_console_wait_key(); }
