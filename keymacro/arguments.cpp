#include "keymacro/arguments.h"

// The tail is copied whole, and the byte after each argument (a separator,
// or the end of the copy) becomes its NUL.
void split_command_tail(ByteView tail, TailArguments& out) {
  uint16_t n = tail.length < kTailBytesMax ? tail.length : kTailBytesMax;
  uint16_t count = 0;
  int16_t start = -1;
  bool quoted = false;
  for (uint16_t i = 0; i <= n; ++i) {
    uint8_t b = i < n ? tail.data[i] : ' ';
    out.storage[i] = b;
    if (b == '"') quoted = !quoted;
    if (i < n && (quoted || (b != ' ' && b != '\t'))) {
      if (start < 0) start = static_cast<int16_t>(i);
    } else if (start >= 0) {
      out.items[count++] = ByteView{out.storage + start, static_cast<uint16_t>(i - start)};
      out.storage[i] = 0x00;
      start = -1;
    }
  }
  out.list = ArgList{out.items, count};
}
