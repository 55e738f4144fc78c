// The command tail through KEYFEED: the input is the PSP's count byte (any
// value, as a damaged or hand-made PSP may hold) and up to 127 tail bytes.
// A fixed set of files and a directory stand on the disk for names to hit.
#include <string.h>

#include "keyfeed/keyfeed.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/fuzz/invariants.h"
#include "tests/fuzz/key_model.h"
#include "tests/unit/bench.h"

using invariants::BdaImage;

static void add_disk() {
  sim_add_file("KEYFEED.DAT", bytes({'a', 0x60, 0x00, 0x3B, 0x60}));
  sim_add_file("MACRO.DAT", bytes({'m', 0x60, 'n', 0x60}));
  sim_add_file("R.DAT", bytes({'r', 0x60}), kAttrReadOnly);
  sim_add_file("H.DAT", bytes({'h', 0x60}), kAttrHidden);
  sim_add_file("S.SYS", bytes({'s', 0x60}), kAttrSystem);
  sim_add_file("NOEXT", bytes({'x', 0x60}));
  sim_add_file("EMPTY.DAT", "");
  sim_add_directory("DIR");
  sim_add_file("DIR\\IN.DAT", bytes({'i', 0x60}));
  sim_add_directory("D.DAT");
}

// The tail as the program sees it: leading blanks and tabs skipped, at most
// 127 bytes.
static std::string seen_tail() {
  size_t count = sim.psp_tail[0] < 127 ? sim.psp_tail[0] : 127;
  std::string tail(reinterpret_cast<const char*>(sim.psp_tail + 1), count);
  size_t skip = 0;
  while (skip < tail.size() && (tail[skip] == ' ' || tail[skip] == '\t')) ++skip;
  return tail.substr(skip);
}

static uint8_t expected_status(uint8_t status, const std::string& tail) {
  std::string upper = tail;
  for (char& c : upper)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 0x20);
  if (upper.find("/C+") != std::string::npos) status |= 0x40;
  if (upper.find("/C-") != std::string::npos) status &= static_cast<uint8_t>(~0x40);
  if (upper.find("/N+") != std::string::npos) status |= 0x20;
  if (upper.find("/N-") != std::string::npos) status &= static_cast<uint8_t>(~0x20);
  return status;
}

// The keys of the file the run opened, if it opened one: the opens of the
// simulated DOS succeed for an existing file that is no directory.
static std::vector<uint16_t> keys_of_opened_file(const invariants::FileSet& files) {
  for (const std::string& call : sim.os_calls) {
    size_t space = call.find(' ');
    std::string verb = call.substr(0, space);
    if (verb != "open_read_write" && verb != "open_read_only") continue;
    std::string path = sim_path(call.substr(space + 1));
    if (path.find_first_of("*?") != std::string::npos) continue;
    auto it = files.find(path);
    if (it == files.end() || (it->second.attributes & kAttrDirectory)) continue;
    return key_model::keys_of_macro(it->second.bytes.data(), it->second.bytes.size());
  }
  return {};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  InputReader in = {data, size};
  sim_reset();
  add_disk();
  set_raw_command_tail(in);
  sim.bda[0x17] = 0x9F;
  sim_type_ahead(keys_of("ab"));  // the help page's key wait takes "a"

  const BdaImage before = invariants::bda_now();
  const invariants::FileSet files_before = sim.files;
  int code = fuzz_run(keyfeed_main);
  // Exit code 1 exactly when the macro can not be located.
  bool missing = sim.stdout_bytes.find(" can not be located\r\n") != std::string::npos;
  if (code != (missing ? 1 : 0)) fuzz_fail("exit code " + std::to_string(code));

  std::string tail = seen_tail();
  fuzz_require(invariants::keyfeed_files_violation(files_before));
  if (!sim.handles.empty()) fuzz_fail("a handle is left open");
  if (!sim.interrupts_enabled) fuzz_fail("interrupts are left off");
  if (tail.find('?') != std::string::npos) {
    if (!sim.bda_writes.empty()) fuzz_fail("the help page writes the BIOS data area");
    if (!sim.os_calls.empty()) fuzz_fail("the help page calls a file service");
    return 0;
  }
  fuzz_require(invariants::bda_write_violation(before));
  if (sim.bda[0x17] != expected_status(before.bytes[0x17], tail))
    fuzz_fail("status byte " + invariants::hex(sim.bda[0x17]));
  fuzz_require(invariants::ring_violation(keys_of_opened_file(files_before), before));
  return 0;
}
