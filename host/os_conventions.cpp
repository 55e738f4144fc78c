// KEYMACRO on the host: a file name is a host path, whatever it holds,
// lines end with LF, and the keys of a text are read from UTF-8.
#include "platform/os_conventions.h"

#include <errno.h>
#include <sys/stat.h>
#include <unistd.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>

#include <string>

#include "generated/keymacro_texts.h"
#include "keymacro/keymacro_texts.h"
#include "common/code_page_437.h"
#include "host/failure_reason.h"

static const uint8_t kLf[] = {0x0A};

const bool kOsDosFileNames = false;
const ByteView kOsLineEnd = {kLf, 1};
const bool kOsLineEndIsCrLf = false;
// kOsMessagePrefix, the program's name, is defined by each host program's
// entry (keymacro_entry.cpp, keyrun_entry.cpp).

// errno where a file service failed; 0 until one has.
static int kept_errno;

void keep_failure_reason() { kept_errno = errno; }

const char* os_failure_reason() { return kept_errno != 0 ? strerror(kept_errno) : nullptr; }

// As cp(1) tells "are the same file": the script's stat and the output's,
// links followed, on one device with one inode.
const char* os_script_is_output(const char* script, const char* output) {
  struct stat a;
  struct stat b;
  if (stat(script, &a) != 0 || stat(output, &b) != 0) return nullptr;
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino ? "is the file to write, not a script for it" : nullptr;
}

// Why the last character read has no DOS byte, or empty.
static char refusal[48];

// The well-formed UTF-8 sequence at text.data[at]: its length and code
// point. A byte that starts none is a character of one byte, and false.
static bool read_utf8(ByteView text, uint16_t at, uint16_t& length, uint32_t& code_point) {
  uint8_t b = text.data[at];
  length = 1;
  code_point = b;
  if (b < 0x80) return true;
  uint16_t n;
  uint32_t least;
  if (b >= 0xC2 && b <= 0xDF) {
    n = 2, least = 0x80, code_point = b & 0x1F;
  } else if (b >= 0xE0 && b <= 0xEF) {
    n = 3, least = 0x800, code_point = b & 0x0F;
  } else if (b >= 0xF0 && b <= 0xF4) {
    n = 4, least = 0x10000, code_point = b & 0x07;
  } else {
    return false;
  }
  if (at + n > text.length) return false;
  for (uint16_t i = 1; i < n; ++i) {
    uint8_t c = text.data[at + i];
    if ((c & 0xC0) != 0x80) return false;
    code_point = code_point << 6 | (c & 0x3F);
  }
  if (code_point < least || code_point > 0x10FFFF || (code_point >= 0xD800 && code_point <= 0xDFFF)) return false;
  length = n;
  return true;
}

uint16_t os_character_length(ByteView text, uint16_t at) {
  uint16_t length = 1;
  uint32_t code_point = 0;
  if (at < text.length) read_utf8(text, at, length, code_point);
  return length;
}

uint16_t os_character_code(ByteView text, uint16_t at) {
  uint16_t length = 1;
  uint32_t code_point = 0;
  refusal[0] = '\0';
  if (!read_utf8(text, at, length, code_point)) {
    snprintf(refusal, sizeof refusal, "byte %02Xh is no UTF-8 character", text.data[at]);
    return kNoDosCharacter;
  }
  int byte = code_page_437_byte(code_point);
  if (byte < 0) {
    snprintf(refusal, sizeof refusal, "U+%04X is not in DOS code page 437", static_cast<unsigned>(code_point));
    return kNoDosCharacter;
  }
  return static_cast<uint16_t>(byte);
}

const char* os_character_refusal() { return refusal[0] != '\0' ? refusal : nullptr; }

const char* os_refusal_text(const char* reason) {
  return reason == keymacro_message(kKeymacroUnknownKey) ? "unknown key, see keymacro --help" : reason;
}

// The text in single quotes, as a Unix shell takes it back whole: each
// single quote of it closed, escaped and opened again.
static std::string shell_quoted(const std::string& text) {
  std::string out = "'";
  for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

void os_refusal_hint(ByteView word, const char* reason) {
  std::string w(reinterpret_cast<const char*>(word.data), word.length);
  std::string quoted;
  const char* what = "a text";
  const std::string wait_for = "waitfor:";
  std::string head = w.substr(0, wait_for.size());
  for (char& c : head) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 0x20 : c);
  if (reason == keymacro_message(kKeymacroUnknownKey) && w.find('"') == std::string::npos) {
    quoted = "\"" + w + "\"";
  } else if (reason == keymacro_message(kKeymacroWaitForText) && head == wait_for && w.size() > wait_for.size() &&
             w[wait_for.size()] != '"') {
    quoted = w.substr(0, wait_for.size()) + "\"" + w.substr(wait_for.size()) + "\"";
    what = "the text to wait for";
  } else {
    return;
  }
  std::string line = std::string("keymacro: for ") + what + ", quote it for the shell: " + shell_quoted(quoted) + "\n";
  fputs(line.c_str(), stderr);
}

bool os_names_standard_stream(ByteView name) { return name.length == 1 && name.data[0] == '-'; }

// Standard input as read once, and whether it could be read.
static std::string standard_input;
static bool standard_input_read;
static bool standard_input_failed;

bool os_read_standard_input(ByteString& head) {
  if (!standard_input_read) {
    standard_input_read = true;
    char buffer[4096];
    for (;;) {
      ssize_t n = read(0, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        keep_failure_reason();
        standard_input_failed = true;
      }
      if (n <= 0) break;
      standard_input.append(buffer, static_cast<size_t>(n));
    }
  }
  if (standard_input_failed) return false;
  head.length = static_cast<uint16_t>(standard_input.size() < head.capacity ? standard_input.size() : head.capacity);
  memcpy(head.data, standard_input.data(), head.length);
  return true;
}

bool os_is_standard_output(ByteView name) {
  if (os_names_standard_stream(name)) return true;
  struct stat out, file;
  return fstat(1, &out) == 0 && stat(reinterpret_cast<const char*>(name.data), &file) == 0 &&
         out.st_dev == file.st_dev && out.st_ino == file.st_ino;
}
