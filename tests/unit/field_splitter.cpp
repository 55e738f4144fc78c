#include "tests/unit/field_splitter.h"

static bool is_blank(uint8_t b) { return b == 0x20 || b == 0x09 || b == 0x00; }

static bool is_delimiter(uint8_t b, ByteView delimiters) {
  return bytes_find_byte(delimiters, b) != 0;
}

Field split_next_field(int16_t& position, ByteView text, ByteView delimiters) {
  int16_t length = static_cast<int16_t>(text.length < kSplitTextMaxBytes ? text.length : kSplitTextMaxBytes);
  int16_t s = position < 1 ? 1 : position;
  Field field = {s, 0};
  if (s > length) {
    position = s;
    return field;
  }
  int16_t i = s;
  while (i <= length && is_blank(text.data[i - 1])) {
    ++field.length;
    ++i;
  }
  while (i <= length) {
    if (is_delimiter(text.data[i - 1], delimiters)) {
      position = static_cast<int16_t>(i + 1);
      return field;
    }
    ++field.length;
    ++i;
  }
  position = static_cast<int16_t>(length + 1);
  return field;
}
