// What the DOSBox and FreeDOS benches share: the DOS files every run puts on
// its drive, the files the probes take (KEYSET, RINGSET) and readers for the
// images they leave (BDADUMP, VIDDUMP, KEYREAD), and batch lines that work
// on either DOS.
#ifndef TESTS_E2E_MACHINE_IMAGES_H
#define TESTS_E2E_MACHINE_IMAGES_H

#include <stdint.h>

#include <string>
#include <vector>

// Whether a command is on PATH.
bool tool_installed(const char* name);
// The built programs and probes each run puts on its drive, as host paths.
const std::vector<std::string>& bench_program_files();
// The DOS name of a host path: what follows its last "/".
std::string base_name(const std::string& path);

// Offsets in segment 0040h that both benches check: the keyboard status
// byte (40:17), the ring's head and tail (40:1A, 40:1C) and its first slot.
const uint16_t kStatus = 0x17;
const uint16_t kHead = 0x1A;
const uint16_t kTail = 0x1C;
const uint16_t kRingStart = 0x1E;
// Fills every ring slot before a run, so a slot KEYFEED leaves alone shows.
const uint16_t kUntouched = 0xA55A;

// A BDADUMP image of segment 0040h.
class BdaImage {
 public:
  explicit BdaImage(std::string bytes) : bytes_(std::move(bytes)) {}
  bool complete() const { return bytes_.size() == 256; }
  uint8_t byte(uint16_t offset) const { return static_cast<uint8_t>(bytes_.at(offset)); }
  uint16_t word(uint16_t offset) const { return static_cast<uint16_t>(byte(offset) | byte(offset + 1) << 8); }

 private:
  std::string bytes_;
};

// A VIDDUMP image: display pages 0 and 1 of the 80x25 text mode.
class VideoImage {
 public:
  explicit VideoImage(std::string bytes) : bytes_(std::move(bytes)) {}
  bool complete() const { return bytes_.size() == 0x2000; }
  // The 80 characters of a 1-based row.
  std::string row(int page, int row) const;
  // The same row with trailing blanks removed.
  std::string trimmed_row(int page, int row) const;
  // The 80 attribute bytes of a 1-based row.
  std::string attributes(int page, int row) const;

 private:
  std::string bytes_;
};

// The 37-byte KEYSET file: status byte, head, tail, then the 16 ring words.
std::string keyboard_preset(uint8_t status, uint16_t head, uint16_t tail, const std::vector<uint16_t>& ring);
// The 4-byte RINGSET file: the ring's first slot and one past its last.
std::string ring_bounds(uint16_t start, uint16_t end);
// Batch lines that run a command and leave the file named when it ends with
// exit code 1 or more. DOSBox opens a redirection before it tests an IF, so
// the exit code is told apart with a jump, which every DOS reads alike.
std::vector<std::string> run_noting_failure(const std::string& command, const std::string& failure_file);
// The lines of a text file of the source tree (a path from its top), such
// as the page texts the help is built from.
std::vector<std::string> source_text_lines(const std::string& path);
// Key words as KEYREAD writes them: low byte first.
std::string key_word_bytes(const std::vector<uint16_t>& words);

#endif
