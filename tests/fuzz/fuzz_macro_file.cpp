// A macro file's bytes through a whole KEYFEED run. The input is a header
// (status byte; attributes and lock switches; 36 bytes of 40:1A-40:3D: head,
// tail and slots as another program left them) followed by the file.
#include "keyfeed/keyfeed.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/fuzz/invariants.h"
#include "tests/fuzz/key_model.h"

using invariants::BdaImage;

static const char* const kSwitches[4] = {" /C+", " /C-", " /N+", " /N-"};

// The status byte the switches give: each acts in this order, so an off
// switch wins over the on switch for the same lock.
static uint8_t expected_status(uint8_t status, uint8_t switches) {
  if (switches & 1) status |= 0x40;
  if (switches & 2) status &= static_cast<uint8_t>(~0x40);
  if (switches & 4) status |= 0x20;
  if (switches & 8) status &= static_cast<uint8_t>(~0x20);
  return status;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  InputReader in = {data, size};
  sim_reset();
  sim.bda[0x17] = in.byte();
  uint8_t flags = in.byte();
  for (int offset = 0x1A; offset < 0x3E; ++offset) sim.bda[offset] = in.byte();
  std::string file(reinterpret_cast<const char*>(in.data), in.size);
  uint8_t attributes = static_cast<uint8_t>(kAttrArchive | (flags & (kAttrReadOnly | kAttrHidden | kAttrSystem)));
  sim_add_file("MACRO.DAT", file, attributes);
  uint8_t switches = static_cast<uint8_t>(flags >> 4);
  std::string tail = "macro.dat";
  for (int i = 0; i < 4; ++i)
    if (switches & (1 << i)) tail += kSwitches[i];
  sim_set_command_tail(tail);

  const BdaImage before = invariants::bda_now();
  const invariants::FileSet files_before = sim.files;
  int code = fuzz_run(keyfeed_main);

  if (code != 0) fuzz_fail("exit code " + std::to_string(code));
  fuzz_require(invariants::bda_write_violation(before));
  if (sim.bda[0x17] != expected_status(before.bytes[0x17], switches))
    fuzz_fail("status byte " + invariants::hex(sim.bda[0x17]));
  fuzz_require(invariants::ring_violation(key_model::keys_of_macro(file), before));
  fuzz_require(invariants::keyfeed_files_violation(files_before));
  if (!sim.handles.empty()) fuzz_fail("a handle is left open");
  if (!sim.interrupts_enabled) fuzz_fail("interrupts are left off");
  if (!sim.stdout_bytes.empty()) fuzz_fail("a present file is reported");
  return 0;
}
