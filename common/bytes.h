// Byte strings: every text, file name and file content of the programs.
// A byte string carries its length, may hold any byte (00h included) and is
// never ended by a NUL. Positions count from 1 where an operation takes one.
#ifndef COMMON_BYTES_H
#define COMMON_BYTES_H

#include <stddef.h>
#include <stdint.h>

// Read-only bytes owned by someone else: a literal, a field, a buffer's contents.
struct ByteView {
  const uint8_t* data;
  uint16_t length;
};

// A fixed-capacity buffer owned by the caller. Appends past the capacity are
// dropped, never written out of bounds.
struct ByteString {
  uint8_t* data;
  uint16_t length;
  uint16_t capacity;
};

// Storage and string in one object, for module-level and local buffers.
template <uint16_t Capacity>
struct ByteBuffer {
  uint8_t storage[Capacity];
  ByteString string;
  void reset() { string = ByteString{storage, 0, Capacity}; }
};

inline ByteView text(const char* literal) {
  return ByteView{reinterpret_cast<const uint8_t*>(literal),
                  static_cast<uint16_t>(__builtin_strlen(literal))};
}

inline ByteView view_of(const ByteString& s) { return ByteView{s.data, s.length}; }

// Appends the bytes of tail that fit; tail never lies in s's unused room.
void bytes_append(ByteString& s, ByteView tail);
void bytes_append_byte(ByteString& s, uint8_t byte);

// 1-based position of the first occurrence of pattern in haystack, or 0.
uint16_t bytes_find(ByteView haystack, ByteView pattern);

// 1-based position of the first occurrence of byte, or 0.
uint16_t bytes_find_byte(ByteView haystack, uint8_t byte);

// The first `count` bytes (all of them when count exceeds the length).
ByteView bytes_prefix(ByteView s, uint16_t count);

// Copies at most max_bytes of s into out and ends them with a NUL, the form
// the operating system takes names in; out holds max_bytes + 1 bytes.
void bytes_copy_asciiz(const ByteView& s, char* out, uint16_t max_bytes);

// Changes only the 26 ASCII letters a-z to A-Z.
void bytes_upper_case(ByteString& s);

#endif
