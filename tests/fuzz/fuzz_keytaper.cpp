// A KEYTAPER run: a file name typed at the prompt, then key words, on a disk
// that may be full, short of handles, failing its closes or raising a
// critical error in a chosen call. Whatever happens, OLD.DAT and every
// other file is whole afterwards (invariants.h). Input: flags, countdown, name length,
// the name's bytes, then key words (two bytes each, low byte first).
#include "keytaper/keytaper.h"
#include "sim/sim_files.h"
#include "sim/sim_keyboard.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/fuzz/invariants.h"
#include "tests/unit/bench.h"

static void add_disk() {
  sim_add_file("OLD.DAT", "old macro");
  sim_add_file("RO.DAT", "kept", kAttrReadOnly);
  sim_add_file("H.DAT", "hidden", kAttrHidden);
  sim_add_directory("DIR");
  sim_add_file("DIR\\IN.DAT", "inside");
}

// DOS line input as the simulated console gives it: 00h (an extended key)
// is dropped, 08h takes the last byte back, at most 254 bytes are kept.
static std::string typed_line(const std::string& keys) {
  std::string line;
  for (char c : keys) {
    if (c == 0x00) continue;
    if (c == 0x08) {
      if (!line.empty()) line.pop_back();
      continue;
    }
    if (line.size() + 1 < 255) line += c;
  }
  return line;
}

// The reply's first field: leading blanks skipped, a quoted field up to its
// closing quote, else up to the first comma; the default name when empty.
static std::string reply_name(const std::string& line) {
  size_t i = line.find_first_not_of(' ');
  std::string rest = i == std::string::npos ? "" : line.substr(i);
  std::string name;
  if (!rest.empty() && rest[0] == '"') {
    name = rest.substr(1, rest.find('"', 1) == std::string::npos ? std::string::npos : rest.find('"', 1) - 1);
  } else {
    name = rest.substr(0, rest.find(','));
  }
  return name.empty() ? "KEYFEED.DAT" : name;
}

// The macro text of what is typed, burst by burst: each read takes the first
// key of a burst the BIOS hands out and throws the rest away; up to 15 keys
// are recorded, "~" ends the recording early, a backquote (or scan code
// 60h) is not recorded.
static std::string expected_macro(const std::vector<std::vector<KeyWord>>& bursts) {
  std::string macro;
  int recorded = 0;
  for (const std::vector<KeyWord>& burst : bursts) {
    if (recorded == 15) break;
    const KeyWord* taken = nullptr;
    for (const KeyWord& word : burst)
      if (!sim_bios_drops(word)) {
        taken = &word;
        break;
      }
    if (taken == nullptr) continue;  // the read goes on waiting
    KeyWord word = sim_bios_standard_form(*taken);
    uint8_t character = static_cast<uint8_t>(word & 0xFF);
    if (character == '~') break;
    // A key that would end the macro when played is refused: the read
    // took it, and the next read throws the rest of its burst away.
    if (character == '`' || (character == 0 && (word >> 8) == 0x60)) continue;
    if (character != 0) {
      macro += static_cast<char>(character);
    } else {
      macro += '\0';
      macro += static_cast<char>(word >> 8);
    }
    macro += '`';
    ++recorded;
  }
  return macro;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  InputReader in = {data, size};
  sim_reset();
  add_disk();
  uint8_t flags = in.byte();
  uint8_t countdown = in.byte();
  size_t name_length = in.byte();
  std::string keys_of_name;
  for (size_t i = 0; i < name_length && in.size > 0; ++i) {
    uint8_t b = in.byte();
    if (b != 0x0D) keys_of_name += static_cast<char>(b);  // a CR would end the reply
  }
  std::vector<KeyWord> recorded;
  while (in.size >= 2) recorded.push_back(in.word());

  static const uint32_t kDiskFree[4] = {1u << 20, 0, 7, 20};
  sim.disk_free = kDiskFree[flags & 3];
  if (flags & 4) sim.handle_limit = (flags & 8) ? 0 : 1;
  sim.close_fails = (flags & 0x10) != 0;
  if (flags & 0x20) sim.critical_error_countdown = countdown;
  bool bursts = (flags & 0x40) != 0;

  for (char c : keys_of_name) sim_type({static_cast<KeyWord>(static_cast<uint8_t>(c))});
  sim_type({kEnter});
  // In bursts, the second key of a pair lands while the screen updates and
  // is thrown away by the next read.
  std::vector<std::vector<KeyWord>> typed;
  for (size_t i = 0; i < recorded.size(); ++i) {
    if (bursts && i + 1 < recorded.size()) {
      typed.push_back({recorded[i], recorded[i + 1]});
      ++i;
    } else {
      typed.push_back({recorded[i]});
    }
  }
  typed.push_back({key_of('~')});
  for (const std::vector<KeyWord>& burst : typed) sim_type_together(burst);

  std::string name = reply_name(typed_line(keys_of_name));
  // The files service hands on at most 79 bytes of a name.
  std::string path = sim_path(name.substr(0, 79));
  const invariants::FileSet before = sim.files;
  sim_set_command_tail("");
  int code = fuzz_run(keytaper_main);
  std::string macro = expected_macro(typed);
  fuzz_require(invariants::keytaper_files_violation(before, path, code, macro,
                                                    invariants::new_file_directory(name.substr(0, 79))));

  if (!sim.device_bytes.empty()) fuzz_fail("a macro was written to the device " + path);

  // On a disk with room, handles and no faults, a name that can be created
  // and that KEYFEED can play (at most 64 bytes, no "/", "?", "*", blank or
  // control byte, blanks at the end not counted, no device) must be
  // written; the new file goes beside it, so the disk needs room for the
  // new macro while the old file is still there.
  bool healthy = kDiskFree[flags & 3] >= macro.size() && (flags & 0x34) == 0;
  auto old = before.find(path);
  std::string trimmed = name.substr(0, name.find_last_not_of(' ') + 1);
  bool plays = !trimmed.empty() && trimmed.size() <= 64 && trimmed.find_first_of("/?*") == std::string::npos;
  for (char c : trimmed) plays = plays && static_cast<uint8_t>(c) > ' ';
  bool device = sim_is_device(path) && sim_directory_exists(sim_parent(path));
  if ((!plays || device) && code != 1) fuzz_fail("a name KEYFEED cannot play is not refused: " + name);
  // A name whose 8.3 form is one of the program's own work files
  // (KEYFEEDx.$$$, KEYFEEDx.OLD) while it is written otherwise (a fourth
  // extension byte, doubled backslashes) may be refused: nothing is lost.
  std::string base = path.substr(path.find_last_of("\\:") + 1);
  bool work_name = base.size() == 12 && base.compare(0, 7, "KEYFEED") == 0 &&
                   (base.compare(8, 4, ".$$$") == 0 || base.compare(8, 4, ".OLD") == 0);
  bool creatable = !path.empty() && plays && !device && !work_name &&
                   sim_directory_exists(sim_parent(path)) && path.rfind("A:", 0) != 0 &&
                   (old == before.end() || (old->second.attributes & (kAttrDirectory | kAttrReadOnly)) == 0);
  if (healthy && creatable && code != 0) fuzz_fail("a creatable name on a healthy disk is not written: " + path);
  return 0;
}
