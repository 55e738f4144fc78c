// INSTPROB [CODE] [/1]: a small installer for keyrun's tests and the demo.
// It shows an intro for about two seconds, looking at the keyboard all the
// while (Esc quits, other keys are thrown away), then asks three questions,
// emptying the keyboard buffer before each: the directory (a line, Enter
// takes C:\APP), whether to install the examples (Y or N) and a name (a
// line). Esc at any point ends it with exit code 27. It writes its answers
// to INSTALL.LOG in the current directory, says "Installed.", and ends with
// exit code CODE (0 to 255, 0 by default); with /1 it ends so after the
// first answer.
#include "platform/bda.h"
#include "platform/key_bios.h"
#include "platform/os_files.h"
#include "platform/os_program.h"

namespace {

const uint8_t kEsc = 0x1B;
const uint8_t kEnter = 0x0D;
const uint8_t kBackspace = 0x08;
const uint8_t kExitCancelled = 27;
const uint16_t kIntroTicks = 36;
const uint16_t kAnswerMax = 40;

uint8_t log_text[200];
uint16_t log_length;

void print(const char* s) {
  uint16_t n = 0;
  while (s[n]) ++n;
  uint16_t written = 0;
  os_write(kStandardOutput, reinterpret_cast<const uint8_t*>(s), n, written);
}

void log_add(const char* s) {
  while (*s && log_length < sizeof log_text) log_text[log_length++] = static_cast<uint8_t>(*s++);
}

[[noreturn]] void cancel() {
  print("\r\nInstallation cancelled.\r\n");
  os_exit(kExitCancelled);
}

void flush_keyboard() {
  while (peek_key_word()) take_key_word();
}

// The character of the next key typed; Esc cancels.
uint8_t read_character() {
  uint8_t c = static_cast<uint8_t>(take_key_word());
  if (c == kEsc) cancel();
  return c;
}

// A line of up to kAnswerMax characters, echoed, into answer (NUL-ended).
void read_line(char* answer) {
  uint16_t n = 0;
  for (;;) {
    uint8_t c = read_character();
    if (c == kEnter) break;
    if (c == kBackspace) {
      if (n > 0) --n, print("\b \b");
      continue;
    }
    if (c < 0x20 || n >= kAnswerMax) continue;
    answer[n++] = static_cast<char>(c);
    char echo[2] = {static_cast<char>(c), '\0'};
    print(echo);
  }
  answer[n] = '\0';
  print("\r\n");
}

void intro() {
  print("INSTPROB, the probe installer\r\nPreparing the installation (Esc quits)...\r\n");
  uint16_t start = bda_read_word(kBdaTicks);
  while (static_cast<uint16_t>(bda_read_word(kBdaTicks) - start) < kIntroTicks)
    if (peek_key_word() && static_cast<uint8_t>(take_key_word()) == kEsc) cancel();
}

[[noreturn]] void finish(uint8_t code) {
  uint16_t handle = 0;
  uint16_t written = 0;
  if (os_create("INSTALL.LOG", handle)) {
    os_write(handle, log_text, log_length, written);
    os_close(handle);
  }
  print("Installed.\r\n");
  os_exit(code);
}

// The tail's words: "/1", or the exit code in decimal.
void read_tail(uint8_t& code, bool& first_only) {
  const uint8_t* tail = os_command_tail();
  const uint8_t* end = tail + 1 + tail[0];
  for (const uint8_t* p = tail + 1; p < end; ++p) {
    if (*p == '/' && p + 1 < end && p[1] == '1') first_only = true, ++p;
    else if (*p >= '0' && *p <= '9') code = static_cast<uint8_t>(code * 10 + (*p - '0'));
  }
}

}  // namespace

extern "C" [[noreturn]] void program_main() {
  uint8_t code = 0;
  bool first_only = false;
  read_tail(code, first_only);
  intro();
  char answer[kAnswerMax + 1];
  flush_keyboard();
  print("Directory [C:\\APP]: ");
  read_line(answer);
  log_add("DIR=");
  log_add(answer[0] ? answer : "C:\\APP");
  log_add("\r\n");
  if (first_only) finish(code);
  flush_keyboard();
  print("Install the examples (Y/N)? ");
  uint8_t c;
  do c = static_cast<uint8_t>(read_character() & 0xDF);
  while (c != 'Y' && c != 'N');
  char yes_no[4] = {static_cast<char>(c), '\r', '\n', '\0'};
  print(yes_no);
  log_add("EXAMPLES=");
  log_add(yes_no);
  flush_keyboard();
  print("Your name: ");
  read_line(answer);
  log_add("NAME=");
  log_add(answer);
  log_add("\r\n");
  finish(code);
}
