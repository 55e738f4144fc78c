// The host's keymacro: its arguments come from the caller, one per argv
// entry, exactly as given (a shell has already taken its own quotes off).
// Options come first, as Unix tools take them: -h or --help (the usage on
// standard output), --version, and -- to end them; a usage error (no
// operand, an unknown option) gives the usage on standard error and exit
// code 2.
#include <errno.h>
#include <stdio.h>
#include <string.h>

#include <vector>

#include "keymacro/keymacro.h"
#include "keymacro/keymacro_texts.h"
#include "keymacro/show_keymacro_usage.h"
#include "platform/host/failure_reason.h"

// ByteView counts in 16 bits: longer arguments, or more of them, are
// refused here rather than cut short; so is an empty argument, which names
// neither a file nor a key.
const size_t kArgumentBytesMax = 0xFFFF;
const size_t kArgumentsMax = 0xFFFF;
const int kExitUsage = 2;
const char kVersionLine[] = "keymacro 1.0\n";

// The page KEYMACRO.COM shows, and the options of this one.
static void show_usage(FILE* stream) {
  fflush(stream);
  show_keymacro_usage(static_cast<uint16_t>(fileno(stream)));
  fputs("keymacro -h|--help, --version; -- ends the options; man keymacro\n", stream);
}

// What reached standard output, through the file services or stdio, must
// have gone out whole: a write error there fails the program, with its
// reason, as the GNU tools do.
static int ended(int code) {
  if (fflush(stdout) != 0 && standard_output_error == 0) standard_output_error = errno;
  if (standard_output_error == 0) return code;
  fprintf(stderr, "keymacro: standard output: %s\n", strerror(standard_output_error));
  return 1;
}

static int usage_error() {
  show_usage(stderr);
  return kExitUsage;
}

int main(int argc, char** argv) {
  unpack_keymacro_texts();
  int first = 1;
  for (; first < argc && argv[first][0] == '-' && argv[first][1] != '\0'; ++first) {
    const char* option = argv[first];
    if (strcmp(option, "--") == 0) {
      ++first;
      break;
    }
    if (strcmp(option, "-h") == 0 || strcmp(option, "--help") == 0) {
      show_usage(stdout);
      return ended(0);
    }
    if (strcmp(option, "--version") == 0 || strcmp(option, "-V") == 0) {
      fputs(kVersionLine, stdout);
      return ended(0);
    }
    fprintf(stderr, "keymacro: %s: unknown option\n", option);
    return usage_error();
  }
  if (first >= argc) return usage_error();
  size_t count = static_cast<size_t>(argc - first);
  if (count > kArgumentsMax) {
    fprintf(stderr, "keymacro: more than %zu arguments\n", kArgumentsMax);
    return 1;
  }
  std::vector<ByteView> items;
  for (size_t i = 0; i < count; ++i) {
    const char* arg = argv[first + i];
    size_t length = strlen(arg);
    if (length > kArgumentBytesMax) {
      fprintf(stderr, "keymacro: argument %zu is longer than %zu bytes\n", first + i, kArgumentBytesMax);
      return 1;
    }
    // A DOS command tail never holds an empty argument; from a shell it is
    // most often a variable that was never set.
    if (length == 0) {
      fprintf(stderr, "keymacro: argument %zu is empty\n", first + i);
      return 1;
    }
    items.push_back(ByteView{reinterpret_cast<const uint8_t*>(arg), static_cast<uint16_t>(length)});
  }
  return ended(keymacro_run(ArgList{items.data(), static_cast<uint16_t>(count)}));
}
