#include "common/bytes.h"

void bytes_append_byte(ByteString& s, uint8_t byte) {
  if (s.length < s.capacity) s.data[s.length++] = byte;
}

void bytes_append(ByteString& s, ByteView tail) {
  uint16_t room = static_cast<uint16_t>(s.capacity - s.length);
  uint16_t n = tail.length < room ? tail.length : room;
  __builtin_memcpy(s.data + s.length, tail.data, n);
  s.length = static_cast<uint16_t>(s.length + n);
}

uint16_t bytes_find(ByteView haystack, ByteView pattern) {
  for (uint16_t start = 0; start + pattern.length <= haystack.length; ++start) {
    uint16_t i = 0;
    while (i < pattern.length && haystack.data[start + i] == pattern.data[i]) ++i;
    if (i == pattern.length) return static_cast<uint16_t>(start + 1);
  }
  return 0;
}

uint16_t bytes_find_byte(ByteView haystack, uint8_t byte) {
  for (uint16_t i = 0; i < haystack.length; ++i)
    if (haystack.data[i] == byte) return static_cast<uint16_t>(i + 1);
  return 0;
}

ByteView bytes_prefix(ByteView s, uint16_t count) {
  if (count < s.length) s.length = count;
  return s;
}

void bytes_copy_asciiz(const ByteView& s, char* out, uint16_t max_bytes) {
  uint16_t n = s.length < max_bytes ? s.length : max_bytes;
  for (uint16_t i = 0; i < n; ++i) out[i] = static_cast<char>(s.data[i]);
  out[n] = '\0';
}

void bytes_upper_case(ByteString& s) {
  for (uint16_t i = 0; i < s.length; ++i) {
    uint8_t b = s.data[i];
    if (b >= 'a' && b <= 'z') s.data[i] = static_cast<uint8_t>(b - 0x20);
  }
}
