#include "keyrun/screen_text.h"

#include <stdio.h>

#include "common/code_page_437.h"

static void append_utf8(std::string& out, uint32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | c >> 6);
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | c >> 12);
    out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

std::string utf8_of_code_page_437(const std::string& bytes, bool glyphs) {
  std::string out;
  for (char c : bytes) append_utf8(out, code_page_437_code_point(static_cast<uint8_t>(c), glyphs));
  return out;
}

// The BIOS's graphics modes: CGA's 04h to 06h, EGA's and VGA's 0Dh to 13h.
static bool is_graphics_mode(uint8_t mode) { return (mode >= 0x04 && mode <= 0x06) || (mode >= 0x0D && mode <= 0x13); }

bool screen_lines(const std::string& dump, std::string& lines) {
  if (dump.size() < 3) return false;
  uint8_t mode = static_cast<uint8_t>(dump[0]);
  size_t columns = static_cast<uint8_t>(dump[1]);
  size_t rows = static_cast<uint8_t>(dump[2]);
  if (dump.size() != 3 + columns * rows) return false;
  lines.clear();
  if (is_graphics_mode(mode)) {
    char note[64];
    snprintf(note, sizeof note, "(the screen is in graphics mode %02Xh: no text to show)\n", mode);
    lines = note;
    return true;
  }
  std::string pending;
  for (size_t row = 0; row < rows; ++row) {
    std::string cells = dump.substr(3 + row * columns, columns);
    size_t end = cells.find_last_not_of(std::string(" \0", 2));
    cells.resize(end == std::string::npos ? 0 : end + 1);
    pending += utf8_of_code_page_437(cells, true) + "\n";
    if (!cells.empty()) lines += pending, pending.clear();
  }
  return true;
}
