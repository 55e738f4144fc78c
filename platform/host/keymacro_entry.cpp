// The host's keymacro: its arguments come from the caller, one per argv
// entry, exactly as given (a shell has already taken its own quotes off).
#include <stdio.h>

#include <vector>

#include "keymacro/keymacro.h"

// ByteView counts in 16 bits: longer arguments, or more of them, are
// refused here rather than cut short; so is an empty argument, which names
// neither a file nor a key.
const size_t kArgumentBytesMax = 0xFFFF;
const size_t kArgumentsMax = 0xFFFF;

int main(int argc, char** argv) {
  if (argc < 1) argc = 1;
  size_t count = static_cast<size_t>(argc - 1);
  if (count > kArgumentsMax) {
    fprintf(stderr, "keymacro: more than %zu arguments\n", kArgumentsMax);
    return 1;
  }
  std::vector<ByteView> items;
  for (size_t i = 0; i < count; ++i) {
    const char* arg = argv[i + 1];
    size_t length = __builtin_strlen(arg);
    if (length > kArgumentBytesMax) {
      fprintf(stderr, "keymacro: argument %zu is longer than %zu bytes\n", i + 1, kArgumentBytesMax);
      return 1;
    }
    // A DOS command tail never holds an empty argument; from a shell it is
    // most often a variable that was never set.
    if (length == 0) {
      fprintf(stderr, "keymacro: argument %zu is empty\n", i + 1);
      return 1;
    }
    items.push_back(ByteView{reinterpret_cast<const uint8_t*>(arg), static_cast<uint16_t>(length)});
  }
  return keymacro_main(ArgList{items.data(), static_cast<uint16_t>(count)});
}
