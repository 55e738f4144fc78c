#include "common/bytes.h"

void bytes_append_byte(ByteString& s, uint8_t byte) {
  if (s.length < s.capacity) s.data[s.length++] = byte;
}

void bytes_append(ByteString& s, ByteView tail) {
  for (uint16_t i = 0; i < tail.length; ++i) bytes_append_byte(s, tail.data[i]);
}

uint16_t bytes_find(ByteView haystack, ByteView pattern) {
  if (pattern.length > haystack.length) return 0;
  uint16_t last_start = haystack.length - pattern.length;
  for (uint16_t start = 0; start <= last_start; ++start) {
    uint16_t i = 0;
    while (i < pattern.length && haystack.data[start + i] == pattern.data[i]) ++i;
    if (i == pattern.length) return start + 1;
  }
  return 0;
}

uint16_t bytes_find_byte(ByteView haystack, uint8_t byte) {
  uint8_t one[1] = {byte};
  return bytes_find(haystack, ByteView{one, 1});
}

ByteView bytes_prefix(ByteView s, uint16_t count) {
  if (count < s.length) s.length = count;
  return s;
}

void bytes_copy_asciiz(ByteView s, char* out, uint16_t max_bytes) {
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
