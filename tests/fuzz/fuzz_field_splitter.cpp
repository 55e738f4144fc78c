// The field splitter on its own: a position (any int16), up to 7 delimiter
// bytes and a text. Two header bytes can stretch the text by repeating it,
// so long texts come without long inputs; KEYFEED_FUZZ_TEXT_MAX (default
// 65535) caps the length. The splitter takes a text longer than 32,766
// bytes as its first 32,766, and so does the model.
#include <stdlib.h>

#include <vector>

#include "tests/fuzz/fuzz_support.h"
#include "tests/unit/field_splitter.h"

static size_t text_max() {
  static size_t max = [] {
    const char* value = getenv("KEYFEED_FUZZ_TEXT_MAX");
    long n = value ? strtol(value, nullptr, 10) : 65535;
    return static_cast<size_t>(n < 0 ? 0 : n > 65535 ? 65535 : n);
  }();
  return max;
}

static bool blank(uint8_t b) { return b == 0x00 || b == 0x09 || b == 0x20; }

static bool delimiter(uint8_t b, const std::vector<uint8_t>& set) {
  for (uint8_t d : set)
    if (d == b) return true;
  return false;
}

struct Expected {
  long start, length, position;
};

// From the start (below 1 counts as 1): the leading blanks, then every byte
// up to a delimiter or the end; the position lands past that delimiter, or
// one past the end. Beyond the end: an empty field, the position kept.
static Expected expected_split(long position, const std::vector<uint8_t>& text,
                               const std::vector<uint8_t>& set) {
  long length = static_cast<long>(text.size() < kSplitTextMaxBytes ? text.size() : kSplitTextMaxBytes);
  long s = position < 1 ? 1 : position;
  if (s > length) return {s, 0, s};
  long i = s;
  while (i <= length && blank(text[i - 1])) ++i;
  while (i <= length && !delimiter(text[i - 1], set)) ++i;
  return {s, i - s, i <= length ? i + 1 : length + 1};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  InputReader in = {data, size};
  int16_t position = static_cast<int16_t>(in.word());
  uint16_t stretch = in.word();
  std::vector<uint8_t> set;
  for (int n = in.byte() & 7; n > 0; --n) set.push_back(in.byte());
  std::vector<uint8_t> source(in.data, in.data + in.size);
  size_t length = stretch == 0 || source.empty() ? source.size() : stretch;
  if (length > text_max()) length = text_max();
  // Exactly as long as the text, so the sanitizer sees any read past it.
  uint8_t* text = static_cast<uint8_t*>(malloc(length ? length : 1));
  std::vector<uint8_t> copy(length);
  for (size_t i = 0; i < length; ++i) copy[i] = text[i] = source[i % source.size()];
  ByteView view = {text, static_cast<uint16_t>(length)};
  ByteView delimiters = {set.data(), static_cast<uint16_t>(set.size())};
  long L = static_cast<long>(length);

  // One call from the fuzzed position, against the model.
  int16_t p = position;
  Field field = split_next_field(p, view, delimiters);
  Expected want = expected_split(position, copy, set);
  if (field.start != want.start || field.length != want.length || p != want.position)
    fuzz_fail("split at " + std::to_string(position) + " of " + std::to_string(L) + " bytes: field " +
              std::to_string(field.start) + "+" + std::to_string(field.length) + " position " +
              std::to_string(p) + ", expected " + std::to_string(want.start) + "+" +
              std::to_string(want.length) + " position " + std::to_string(want.position));

  // The loop KEYFEED runs: from 1 until an empty field. Every field lies in
  // the part of the text that is split (its first 32,766 bytes), the
  // position moves on and stays within that part's length + 1, and the loop
  // ends within as many calls.
  long split = L < kSplitTextMaxBytes ? L : kSplitTextMaxBytes;
  p = 1;
  for (long calls = 0;; ++calls) {
    if (calls > split + 1) fuzz_fail("the field loop does not end");
    int16_t from = p;
    Field f = split_next_field(p, view, delimiters);
    if (f.length < 0) fuzz_fail("negative field length");
    if (f.length > 0 && (f.start < 1 || f.start + f.length - 1 > split)) fuzz_fail("field outside the text");
    if (from <= split && (p > split + 1 || p <= from)) fuzz_fail("position " + std::to_string(p));
    if (f.length == 0) break;
  }
  free(text);
  return 0;
}
