// KEYSPOOL's cases, shared by the DOSBox and the FreeDOS tests: the macros,
// the reader probe's ways of reading (SPOOLRD) with the keys each one gets
// within its watchdog, and a reader for MCBDUMP's list of memory blocks.
#ifndef TESTS_EXPECTATIONS_KEYSPOOL_CASES_H
#define TESTS_EXPECTATIONS_KEYSPOOL_CASES_H

#include <stdint.h>

#include <ostream>
#include <string>
#include <vector>

// A macro file of plain keys, as KEYFEED reads them.
inline std::string spool_macro_of(const std::string& keys) {
  std::string s;
  for (char c : keys) s += std::string(1, c) + "`";
  return s;
}

// The answers of an installer that asks this many questions; 20 give 200
// keys.
inline std::string installer_answers(int questions) {
  std::string s;
  for (int q = 0; q < questions; ++q) s += "answer" + std::to_string(100 + q) + "\r";
  return s;
}

// Key words of plain keys as KEYSPOOL hands them out (scan code 00h).
inline std::vector<uint16_t> plain_words(const std::string& keys) {
  std::vector<uint16_t> w;
  for (char c : keys) w.push_back(static_cast<uint8_t>(c));
  return w;
}

// One way of reading of SPOOLRD, and whether it polls. Readers that wait
// in a read get the keys as fast as they ask; readers that poll get one
// every two ticks or so (a lone peek never gets one): 200 keys in about 22
// seconds, well within the probe's watchdog of 1200 ticks.
struct SpoolReader {
  const char* mode;
  const char* way;
  bool polls;
};

inline void PrintTo(const SpoolReader& r, std::ostream* os) { *os << r.way; }

inline const std::vector<SpoolReader>& spool_readers() {
  static const std::vector<SpoolReader> readers = {
      {"B", "int 16h 00h", false},
      {"E", "int 16h 10h", false},
      {"H", "installer, flush by head = tail", false},
      {"L", "installer, flush by a read loop", false},
      {"W", "installer, a disk write between questions", false},
      {"P", "int 16h 01h polling, then 00h", true},
      {"D", "int 21h 0Bh, then 07h", true},
      {"Q", "installer answered by polling", true},
  };
  return readers;
}

// One memory block of MCBDUMP's list.
struct MemoryBlock {
  uint16_t segment, owner, paragraphs;
  std::string name;
};

inline std::vector<MemoryBlock> memory_blocks(const std::string& bytes) {
  std::vector<MemoryBlock> blocks;
  auto word = [&](size_t at) {
    return static_cast<uint16_t>(static_cast<uint8_t>(bytes[at]) | static_cast<uint8_t>(bytes[at + 1]) << 8);
  };
  for (size_t i = 0; i + 16 <= bytes.size(); i += 16) {
    std::string name = bytes.substr(i + 8, 8);
    name = name.substr(0, name.find('\0'));
    blocks.push_back({word(i), word(i + 2), word(i + 4), name});
  }
  return blocks;
}

// What a resident KEYSPOOL with this many keys may keep: one block of its
// own, at most 1,280 bytes and 2 bytes a key, and no other block (its
// environment freed). "" when the list shows that, else what is wrong.
inline std::string resident_block_problem(const std::vector<MemoryBlock>& blocks, int keys) {
  int kept = 0;
  for (const MemoryBlock& b : blocks) {
    if (b.name != "KEYSPOOL") continue;
    ++kept;
    if (b.owner != b.segment) return "the KEYSPOOL block is not its own";
    if (b.paragraphs * 16 > 1280 + 2 * keys) return "KEYSPOOL keeps " + std::to_string(b.paragraphs * 16) + " bytes";
    for (const MemoryBlock& other : blocks)
      if (other.owner == b.segment && other.segment != b.segment) return "KEYSPOOL keeps a second block";
  }
  return kept == 1 ? "" : std::to_string(kept) + " KEYSPOOL blocks";
}

#endif
