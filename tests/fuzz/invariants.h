// What every run on the simulated PC must leave true, whatever its input.
// Each check returns an empty string when it holds, else what broke: the
// fuzz targets abort on it, the hardening tests expect it to be empty.
#ifndef TESTS_FUZZ_INVARIANTS_H
#define TESTS_FUZZ_INVARIANTS_H

#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include <map>
#include <string>
#include <vector>

#include "sim/sim_pc.h"

namespace invariants {

struct BdaImage {
  uint8_t bytes[sizeof sim.bda];
};

inline BdaImage bda_now() {
  BdaImage image;
  memcpy(image.bytes, sim.bda, sizeof image.bytes);
  return image;
}

inline std::string hex(unsigned value) {
  char text[16];
  snprintf(text, sizeof text, "%02Xh", value);
  return text;
}

inline std::string hex_bytes(const std::string& bytes) {
  std::string out;
  for (char c : bytes) out += hex(static_cast<uint8_t>(c)).substr(0, 2) + " ";
  return out;
}

// The program writes nothing in the BIOS data area but the Caps Lock and Num
// Lock bits of 40:17, the ring's head and tail and its 16 slots; head, tail
// and slots only with interrupts off, since the keyboard interrupt uses them.
inline std::string bda_write_violation(const BdaImage& before) {
  uint8_t status = before.bytes[0x17];
  for (const BdaWrite& w : sim.bda_writes) {
    std::string where = "write of " + hex(w.value) + " at 40:" + hex(w.offset);
    if (w.offset == 0x17 && w.width == 1) {
      if (((w.value ^ status) & ~0x60) != 0)
        return where + " changes status bits other than 20h and 40h (was " + hex(status) + ")";
      status = static_cast<uint8_t>(w.value);
      continue;
    }
    bool head_or_tail = (w.offset == 0x1A || w.offset == 0x1C) && w.width == 2;
    bool slot = w.offset >= 0x1E && w.offset + w.width <= 0x3E;
    if (!head_or_tail && !slot) return where + " is outside 17h, 1Ah-1Dh and 1Eh-3Dh";
    if (w.interrupts_enabled) return where + " is made with interrupts enabled";
  }
  for (int offset = 0; offset < static_cast<int>(sizeof sim.bda); ++offset) {
    if (offset == 0x17 || (offset >= 0x1A && offset < 0x3E)) continue;
    if (sim.bda[offset] != before.bytes[offset]) return "40:" + hex(offset) + " changed";
  }
  return "";
}

// After the ring was emptied, and filled or not: head at 1Eh, tail on an
// even slot within 1Eh-3Ch, exactly the expected keys waiting, and every
// slot past them as it was before the run.
inline std::string ring_violation(const std::vector<uint16_t>& expected, const BdaImage& before) {
  uint16_t head = sim_bda_word(0x1A);
  uint16_t tail = sim_bda_word(0x1C);
  if (head != 0x1E) return "head is " + hex(head) + " after the run";
  if (tail < 0x1E || tail > 0x3C || (tail & 1) != 0) return "tail is " + hex(tail);
  if (tail != 0x1E + 2 * expected.size())
    return "tail " + hex(tail) + " for " + std::to_string(expected.size()) + " keys";
  std::vector<KeyWord> waiting = sim_waiting_keys();
  for (size_t i = 0; i < expected.size(); ++i)
    if (waiting[i] != expected[i])
      return "key " + std::to_string(i + 1) + " is " + hex(waiting[i]) + ", not " + hex(expected[i]);
  for (uint16_t offset = static_cast<uint16_t>(tail); offset < 0x3E; ++offset)
    if (sim.bda[offset] != before.bytes[offset]) return "slot byte 40:" + hex(offset) + " changed";
  return "";
}

typedef std::map<std::string, SimFile> FileSet;

inline bool same_file(const SimFile& a, const SimFile& b) {
  return a.bytes == b.bytes && a.attributes == b.attributes;
}

// KEYFEED only ever reads: every file is as it was, and none is new.
inline std::string keyfeed_files_violation(const FileSet& before) {
  for (const auto& [path, file] : before) {
    auto it = sim.files.find(path);
    if (it == sim.files.end()) return path + " was removed";
    if (!same_file(it->second, file)) return path + " was changed";
  }
  for (const auto& entry : sim.files)
    if (!before.count(entry.first)) return entry.first + " was created";
  return "";
}

// The directory a name's new file goes to, as the simulated disk names it:
// the name up to its last backslash or colon ("" for the current one).
inline std::string new_file_directory(const std::string& dos_name) {
  size_t end = dos_name.find_last_of("\\:");
  if (end == std::string::npos) return "";
  bool drive_only = dos_name[end] == ':';
  // Backslashes in a row are one (DIR, two of them, M.DAT is DIR\M.DAT).
  size_t length = drive_only ? end + 1 : end;
  while (length > 0 && dos_name[length - 1] == '\\') --length;
  std::string directory = sim_path(dos_name.substr(0, length));
  if (directory.empty() || directory.back() == ':') return directory;
  return directory + "\\";
}

// A program that replaces a file: every path that existed before the run
// is afterwards its old bytes or the complete new macro, never missing and
// never cut; a path that did not exist is missing or the complete new
// macro. Paths other than the one written, and the new file it was written
// into, are not left behind or changed.
inline std::string replaced_file_violation(const FileSet& before, const std::string& path,
                                           const std::string& macro, const std::string& directory) {
  for (const auto& [other, file] : before) {
    if (other == path) continue;
    auto it = sim.files.find(other);
    if (it == sim.files.end()) return other + " was removed";
    if (!same_file(it->second, file)) return other + " was changed";
  }
  // The files a run may leave in the named directory when DOS failed a
  // delete: its new KEYFEEDx.$$$ (the name check's empty one, or a cut one
  // after a failed write), or the old file set aside as KEYFEEDx.OLD once
  // the new one took its place.
  bool delete_failed = false;
  for (const std::string& call : sim.os_calls)
    delete_failed |= call == "critical error in delete" || call == "failed delete";
  for (const auto& [other, file] : sim.files) {
    if (other == path || before.count(other)) continue;
    bool in_directory = other.size() == directory.size() + 12 && other.compare(0, directory.size(), directory) == 0;
    std::string base = in_directory ? other.substr(directory.size()) : "";
    bool new_file = in_directory && base.compare(0, 7, "KEYFEED") == 0 &&
                    (base.compare(8, 4, ".$$$") == 0 || base.compare(8, 4, ".OLD") == 0);
    if (!(delete_failed && new_file)) return other + " was left behind";
  }
  auto now = sim.files.find(path);
  auto old = before.find(path);
  bool existed = old != before.end();
  if (now == sim.files.end()) return existed ? path + " was removed" : "";
  if (existed && same_file(old->second, now->second)) return "";
  if ((now->second.attributes & kAttrDirectory) != 0) return path + " is a directory";
  std::string got(now->second.bytes.begin(), now->second.bytes.end());
  if (got != macro) return path + " holds " + hex_bytes(got) + "instead of " + hex_bytes(macro);
  return "";
}

// KEYTAPER's result for the path it was asked to write: a replaced file as
// above, and with exit code 0 the complete new macro in place.
inline std::string keytaper_files_violation(const FileSet& before, const std::string& path,
                                            int exit_code, const std::string& macro,
                                            const std::string& directory) {
  if (exit_code != 0 && exit_code != 1) return "exit code " + std::to_string(exit_code);
  std::string violation = replaced_file_violation(before, path, macro, directory);
  if (!violation.empty() || exit_code == 1) return violation;
  auto now = sim.files.find(path);
  if (now == sim.files.end()) return "exit 0 but " + path + " is missing";
  if (std::string(now->second.bytes.begin(), now->second.bytes.end()) != macro)
    return "exit 0 but " + path + " holds its old bytes";
  return "";
}

}  // namespace invariants

#endif
