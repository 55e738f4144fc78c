// KEYMACRO on the host: a file name is a host path, whatever it holds,
// lines end with LF, and the keys of a text are read from UTF-8.
#include "platform/os_conventions.h"

#include <errno.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>

#include "platform/host/code_page_437.h"
#include "platform/host/failure_reason.h"

static const uint8_t kLf[] = {0x0A};

const bool kOsDosFileNames = false;
const ByteView kOsLineEnd = {kLf, 1};
const bool kOsLineEndIsCrLf = false;
static const uint8_t kProgramName[] = {'k', 'e', 'y', 'm', 'a', 'c', 'r', 'o', ':', ' '};
const ByteView kOsMessagePrefix = {kProgramName, sizeof kProgramName};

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
