// An independent model of the keys a macro text puts in the type-ahead
// buffer, written from the file format alone so that it shares no code with
// the injector: fields end at 60h, a field's leading blanks (00h, 09h, 20h)
// are never taken for a separator, the fields are joined up to the first
// empty one, each 00h pairs with the byte after it into an extended key, a
// 00h with nothing after it is dropped, and only the first 15 keys load.
// The injector reads no more than the first 256 bytes of a file; 15 keys
// never need more than 45 of them.
#ifndef TESTS_FUZZ_KEY_MODEL_H
#define TESTS_FUZZ_KEY_MODEL_H

#include <stddef.h>
#include <stdint.h>

#include <string>
#include <vector>

namespace key_model {

const size_t kBytesRead = 256;
const size_t kMaxKeys = 15;

inline bool blank(uint8_t b) { return b == 0x00 || b == 0x09 || b == 0x20; }

// The key words, head first, that a macro file of these bytes loads.
inline std::vector<uint16_t> keys_of_macro(const uint8_t* data, size_t size) {
  size_t n = size < kBytesRead ? size : kBytesRead;
  std::string joined;
  size_t at = 0;
  while (at < n) {
    size_t start = at;
    while (at < n && blank(data[at])) ++at;
    while (at < n && data[at] != 0x60) ++at;
    if (at == start) break;  // an empty field ends the macro
    joined.append(reinterpret_cast<const char*>(data + start), at - start);
    ++at;  // past the separator, or past the end
  }
  std::vector<uint16_t> keys;
  for (size_t i = 0; i < joined.size() && keys.size() < kMaxKeys;) {
    uint8_t b = static_cast<uint8_t>(joined[i]);
    if (b != 0x00) {
      keys.push_back(b);
      i += 1;
    } else if (i + 1 < joined.size()) {
      keys.push_back(static_cast<uint16_t>(static_cast<uint8_t>(joined[i + 1]) << 8));
      i += 2;
    } else {
      break;  // a lone 00h at the end forms no key
    }
  }
  return keys;
}

inline std::vector<uint16_t> keys_of_macro(const std::string& bytes) {
  return keys_of_macro(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

}  // namespace key_model

#endif
