// The host's keymacro: its arguments come from the caller, one per argv
// entry, exactly as given (a shell has already taken its own quotes off).
// Options come first, as Unix tools take them: -h or --help (the usage on
// standard output), --version, --spool (for /S after the file), and -- to
// end them; a usage error (no operand, an unknown option) gives the usage
// on standard error and exit code 2. A file written under a name DOS can
// not give it (no 8.3 name) is written, with one warning.
#include <errno.h>
#include <stdio.h>
#include <ctype.h>
#include <string.h>

#include <vector>

#include "host/failure_reason.h"
#include "keymacro/keymacro.h"
#include "keymacro/keymacro_texts.h"
#include "keymacro/show_keymacro_usage.h"
#include "platform/os_conventions.h"

// ByteView counts in 16 bits: longer arguments, or more of them, are
// refused here rather than cut short; so is an empty argument, which names
// neither a file nor a key.
const size_t kArgumentBytesMax = 0xFFFF;
const size_t kArgumentsMax = 0xFFFF;
const int kExitUsage = 2;
const char kVersionLine[] = "keymacro 1.0\n";
static const uint8_t kProgramName[] = {'k', 'e', 'y', 'm', 'a', 'c', 'r', 'o', ':', ' '};
const ByteView kOsMessagePrefix = {kProgramName, sizeof kProgramName};

// What the host program adds to the page KEYMACRO.COM shows: its options,
// the words of a spool macro, the shell's quotes, and an example.
const char kHostUsage[] =
    "keymacro -h|--help, --version; --spool for /S; -- ends the options; man keymacro\n"
    "FILE - is standard output (written) or standard input (listed); @- reads\n"
    "  the script from standard input\n"
    "In a spool macro (/S or --spool), before a key:\n"
    "  Wait:N             wait N ticks (18.2 a second), or 500ms, 2s, 5m\n"
    "  WaitFor:\"TEXT\"     wait until TEXT shows on the screen\n"
    "  Timeout:N          how long each later WaitFor waits (5m unless given)\n"
    "  OnTimeout: KEY...  typed only if a wait runs out\n"
    "The shell takes quotes off: quote a text again, '\"dir\"' or 'WaitFor:\"(Y/N)\"'\n"
    "Example: keymacro --spool setup.dat '\"install\"' Enter \\\n"
    "           Timeout:30s 'WaitFor:\"(Y/N)\"' y Enter\n"
    "DOS: see KEYFEED.TXT\n";

// The page KEYMACRO.COM shows, and what this one adds.
static void show_usage(FILE* stream) {
  fflush(stream);
  show_keymacro_usage(static_cast<uint16_t>(fileno(stream)));
  fputs(kHostUsage, stream);
}

// An 8.3 name as DOS gives one to a file: 1 to 8 characters, then a dot
// and 1 to 3 more, or none; letters, digits and the other characters DOS
// takes in a name. Only the last part of a path counts.
static bool is_dos_name(const char* path) {
  const char* name = strrchr(path, '/');
  name = name ? name + 1 : path;
  const char* dot = strchr(name, '.');
  size_t base = dot ? static_cast<size_t>(dot - name) : strlen(name);
  size_t extension = dot ? strlen(dot + 1) : 0;
  if (base == 0 || base > 8 || extension > 3 || (dot && (extension == 0 || strchr(dot + 1, '.')))) return false;
  for (const char* p = name; *p; ++p) {
    unsigned char c = static_cast<unsigned char>(*p);
    if (p != dot && !isalnum(c) && !strchr("!#$%&'()-@^_`{}~", c)) return false;
  }
  return true;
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
  bool spool = false;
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
    if (strcmp(option, "--spool") == 0) {
      spool = true;
      continue;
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
    // --spool is /S right after the file.
    static const uint8_t kSpoolSwitch[] = {'/', 'S', 0};
    if (i == 0 && spool) items.push_back(ByteView{kSpoolSwitch, 2});
  }
  if (items.size() > kArgumentsMax) {
    fprintf(stderr, "keymacro: more than %zu arguments\n", kArgumentsMax);
    return 1;
  }
  const char* name = argv[first];
  uint8_t code = keymacro_run(ArgList{items.data(), static_cast<uint16_t>(items.size())});
  if (code == 0 && items.size() > 1 && strcmp(name, "-") != 0 && !is_dos_name(name))
    fprintf(stderr, "keymacro: %s: warning: no DOS name (8.3, as SETUP.DAT): rename it to play it on DOS\n", name);
  return ended(code);
}
