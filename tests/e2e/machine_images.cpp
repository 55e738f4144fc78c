/*
 * Builds the byte images and batch lines a DOS run starts from, and decodes the screen image it
 * leaves. The preset and ring-bounds builders both go through key_word_bytes, so the word layout
 * is set in one place. The screen readers share one offset formula, and the only state kept
 * between calls is the static program list.
 */
#include "tests/e2e/machine_images.h"

#include <stdlib.h>

#include <fstream>
#include <stdexcept>

bool tool_installed(const char* name) {
  // The name goes into the shell line unquoted, so it must be a plain command word.
  std::string command = std::string("command -v ") + name + " >/dev/null 2>&1";
  return system(command.c_str()) == 0;
}

const std::vector<std::string>& bench_program_files() {
  static const std::vector<std::string> files = {
      DOS_PROGRAM_DIR "/KEYFEED.COM", DOS_PROGRAM_DIR "/KEYTAPER.COM", DOS_PROGRAM_DIR "/KEYMACRO.COM",
      PROBE_DIR "/BDADUMP.COM",       PROBE_DIR "/VIDDUMP.COM",        PROBE_DIR "/KEYREAD.COM",
      PROBE_DIR "/KEYSET.COM",        PROBE_DIR "/SNAPVID.COM",        PROBE_DIR "/EATMEM.COM",
      PROBE_DIR "/RINGSET.COM",       PROBE_DIR "/FULLHND.COM",        PROBE_DIR "/KEYPLAY.COM",
      DOS_PROGRAM_DIR "/KEYSPOOL.COM", PROBE_DIR "/SPOOLRD.COM",       PROBE_DIR "/MCBDUMP.COM",
      PROBE_DIR "/CTRLBRK.COM",       PROBE_DIR "/HOOK16.COM",
  };
  return files;
}

// Without a "/", rfind gives npos, and npos + 1 wraps to 0: the whole path comes back.
std::string base_name(const std::string& path) { return path.substr(path.rfind('/') + 1); }

std::string VideoImage::row(int page, int r) const {
  std::string s;
  // Pages lie 0x1000 bytes apart and a row is 80 character and attribute pairs: page 1, row 2
  // starts at 4096 + 160 = 4256. On a short image, at() throws.
  size_t start = static_cast<size_t>(page) * 0x1000 + static_cast<size_t>(r - 1) * 160;
  for (size_t c = 0; c < 80; ++c) s += bytes_.at(start + 2 * c);
  return s;
}

std::string VideoImage::trimmed_row(int page, int r) const {
  std::string s = row(page, r);
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

std::string VideoImage::attributes(int page, int r) const {
  std::string s;
  size_t start = static_cast<size_t>(page) * 0x1000 + static_cast<size_t>(r - 1) * 160;
  for (size_t c = 0; c < 80; ++c) s += bytes_.at(start + 2 * c + 1);
  return s;
}

std::string keyboard_preset(uint8_t status, uint16_t head, uint16_t tail, const std::vector<uint16_t>& ring) {
  std::string s(1, static_cast<char>(status));
  s += key_word_bytes({head, tail});
  std::vector<uint16_t> slots = ring;
  // Pads with zeros or cuts to 16 words, which keeps the size at 1 + 4 + 32 bytes.
  slots.resize(16, 0x0000);
  s += key_word_bytes(slots);
  return s;
}

std::string key_word_bytes(const std::vector<uint16_t>& words) {
  std::string s;
  for (uint16_t w : words) {
    // 0x3B00 becomes 00h, 3Bh.
    s += static_cast<char>(w & 0xFF);
    s += static_cast<char>(w >> 8);
  }
  return s;
}

std::vector<std::string> source_text_lines(const std::string& path) {
  std::ifstream in(std::string(SOURCE_DIR) + "/" + path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string ring_bounds(uint16_t start, uint16_t end) { return key_word_bytes({start, end}); }

std::vector<std::string> run_noting_failure(const std::string& command, const std::string& failure_file) {
  // ERR.TXT gives the labels FERR and NERR, so files in one batch need different stems.
  std::string label = failure_file.substr(0, failure_file.find('.'));
  return {command, "if errorlevel 1 goto F" + label, "goto N" + label, ":F" + label,
          "echo failed>" + failure_file, ":N" + label};
}
