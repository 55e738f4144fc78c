// KEYMACRO replacing M.DAT while the simulated disk fails: the input picks
// the call that fails (the countdown), how (an error once or from there on,
// a critical error answered fail, abort, retry or ignore), the old file's
// attributes, which KEYFEEDx names are taken and the new macro's keys.
// After every run the old macro is whole under its name, or the new one
// is, and the exit code says which; only where even the undo failed does
// the message name the KEYFEEDx.OLD that holds the old macro. The names
// taken are never touched.
#include "tests/fuzz/fuzz_support.h"
#include "tests/unit/bench.h"

static const char kOld[] = "o`l`d`";

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  InputReader in{data, size};
  uint8_t fault = in.byte() % 6;
  int call = 1 + in.byte();
  uint8_t attributes = kAttrArchive | (in.byte() & (kAttrHidden | kAttrSystem));
  uint32_t taken = in.word() | static_cast<uint32_t>(in.word()) << 16;
  std::string text;
  while (in.size > 0 && text.size() < 15) text += static_cast<char>('a' + in.byte() % 26);
  std::string tail = "M.DAT \"" + text + "\"";

  sim_reset();
  sim_add_file("M.DAT", kOld, attributes);
  // Bits 0-25: KEYFEEDA.$$$ to KEYFEEDZ.$$$ are the user's; bits 26-31:
  // KEYFEEDA.OLD to KEYFEEDF.OLD.
  for (int i = 0; i < 32; ++i)
    if (taken >> i & 1)
      sim_add_file(i < 26 ? std::string("KEYFEED") + char('A' + i) + ".$$$"
                          : std::string("KEYFEED") + char('A' + i - 26) + ".OLD",
                   "user's");
  const auto before = sim.files;
  if (fault <= 1) {
    sim.fail_countdown = call;
    sim.fail_persists = fault == 1;
  } else {
    sim.critical_error_countdown = call;
    const SimAnswer answers[] = {SimAnswer::kFail, SimAnswer::kAbort, SimAnswer::kRetry, SimAnswer::kIgnore};
    sim.critical_answer = answers[fault - 2];
  }
  int code;
  try {
    code = run_keymacro(tail);
  } catch (const std::exception& e) {
    fuzz_fail(std::string("the simulated PC threw: ") + e.what());
  }
  std::string new_macro;
  for (char c : text) new_macro += std::string(1, c) + "`";

  if (code != 0 && code != 1) fuzz_fail("exit code " + std::to_string(code));
  std::string held;
  size_t at = sim.stderr_bytes.find(": holds the old macro");
  if (at != std::string::npos) {
    size_t line = sim.stderr_bytes.rfind('\n', at);
    line = line == std::string::npos ? 0 : line + 1;
    held = sim.stderr_bytes.substr(line, at - line);
  }
  if (code == 0) {
    if (!sim_has_file("M.DAT") || sim_file_bytes("M.DAT") != new_macro) fuzz_fail("exit 0 without the new macro");
    if (sim.files[sim_path("M.DAT")].attributes != attributes) fuzz_fail("exit 0 without the old attributes");
  } else if (held.empty()) {
    if (!sim_has_file("M.DAT") || sim_file_bytes("M.DAT") != kOld) fuzz_fail("exit 1 without the old macro");
    if (sim.files[sim_path("M.DAT")].attributes != attributes) fuzz_fail("exit 1, the old attributes changed");
  } else {
    if (!sim_has_file(held) || sim_file_bytes(held) != kOld) fuzz_fail(held + " named, but it does not hold the old macro");
    if (fault != 1) fuzz_fail("the old macro put aside after a single failure");
  }
  for (const auto& [path, file] : before)
    if (path != sim_path("M.DAT") && (!sim.files.count(path) || sim.files[path].bytes != file.bytes))
      fuzz_fail(path + ", the user's, was changed or removed");
  // Files of the run left behind: only after failures from there on, or
  // the old macro aside when its delete, the run's last call, failed.
  for (const auto& [path, file] : sim.files) {
    if (before.count(path)) continue;
    bool aside = path.size() == 12 && path.compare(0, 7, "KEYFEED") == 0 && path.compare(8, 4, ".OLD") == 0;
    if (fault == 1) continue;
    if (!(aside && code == 0 && file.bytes == std::vector<uint8_t>(kOld, kOld + 6)))
      fuzz_fail(path + " was left behind");
    if (sim.stderr_bytes.find(path + ": could not be removed\r\n") == std::string::npos)
      fuzz_fail(path + " was left behind and not named");
  }
  return 0;
}
