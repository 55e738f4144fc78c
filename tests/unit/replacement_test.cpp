// The replacement on the simulated PC: every call of a KEYMACRO write can
// fail (the countdown, once or from there on, a plain error or a critical
// error with each answer at DOS's prompt), and after each the old macro is
// whole under its name or the new one is, as the exit code says.
#include "services/replacement.h"

#include <algorithm>
#include <map>
#include <string>

#include "tests/unit/bench.h"

namespace {

class ReplacementTest : public SimTest {};

const char kOld[] = "o`l`d`";
const char kNew[] = "a`b`";

enum class Fault { kError, kErrorFromThereOn, kCriticalFail, kCriticalAbort, kCriticalIgnore, kCriticalRetry };

const char* fault_name(Fault f) {
  switch (f) {
    case Fault::kError: return "an error";
    case Fault::kErrorFromThereOn: return "errors from there on";
    case Fault::kCriticalFail: return "a critical error answered fail";
    case Fault::kCriticalAbort: return "a critical error answered abort";
    case Fault::kCriticalIgnore: return "a critical error answered ignore";
    case Fault::kCriticalRetry: return "a critical error answered retry";
  }
  return "";
}

// One run of KEYMACRO M.DAT "ab" with the fault at call n; false once n is
// past the run's last call.
bool run_with_fault(Fault fault, int n, uint8_t old_attributes, int& code) {
  sim_reset();
  sim_add_file("M.DAT", kOld, old_attributes);
  if (fault == Fault::kError || fault == Fault::kErrorFromThereOn) {
    sim.fail_countdown = n;
    sim.fail_persists = fault == Fault::kErrorFromThereOn;
  } else {
    sim.critical_error_countdown = n;
    sim.critical_answer = fault == Fault::kCriticalFail    ? SimAnswer::kFail
                          : fault == Fault::kCriticalAbort ? SimAnswer::kAbort
                          : fault == Fault::kCriticalRetry ? SimAnswer::kRetry
                                                           : SimAnswer::kIgnore;
  }
  code = run_keymacro("M.DAT \"ab\"");
  bool happened = fault == Fault::kError || fault == Fault::kErrorFromThereOn ? sim.fail_countdown == 0
                                                                              : sim.critical_error_countdown == 0;
  return happened;
}

TEST_F(ReplacementTest, AfterAnyFailureTheOldMacroOrTheNewOneIsUnderItsNameAsTheExitCodeSays) {
  for (Fault fault : {Fault::kError, Fault::kErrorFromThereOn, Fault::kCriticalFail, Fault::kCriticalAbort,
                      Fault::kCriticalIgnore, Fault::kCriticalRetry}) {
    for (uint8_t attributes : {kAttrArchive, uint8_t(kAttrHidden | kAttrSystem)}) {
      int points = 0;
      for (int n = 1;; ++n) {
        int code = -1;
        if (!run_with_fault(fault, n, attributes, code)) break;
        ++points;
        std::string what = std::string(fault_name(fault)) + " in call " + std::to_string(n) + ", attributes " +
                           std::to_string(attributes);
        std::string holder = sim.stderr_bytes.find("holds the old macro") != std::string::npos ? "held" : "";
        ASSERT_TRUE(code == 0 || code == 1) << what;
        if (code == 0) {
          EXPECT_EQ(sim_file_bytes("M.DAT"), kNew) << what;
          EXPECT_EQ(sim.files[sim_path("M.DAT")].attributes, attributes | kAttrArchive) << what;
          EXPECT_EQ(sim.stderr_bytes, "") << what;
        } else if (holder.empty()) {
          EXPECT_EQ(sim_file_bytes("M.DAT"), kOld) << what;
          EXPECT_EQ(sim.files[sim_path("M.DAT")].attributes, attributes) << what;
          EXPECT_NE(sim.stderr_bytes.find("M.DAT: could not be written"), std::string::npos) << what;
        } else {
          // Even putting the old file back failed: the message names where it is.
          size_t at = sim.stderr_bytes.find("KEYFEEDA.OLD: holds the old macro");
          ASSERT_NE(at, std::string::npos) << what << sim.stderr_bytes;
          EXPECT_EQ(sim_file_bytes("KEYFEEDA.OLD"), kOld) << what;
          EXPECT_EQ(fault, Fault::kErrorFromThereOn) << what;
        }
        // A single failure leaves no file of the run behind, but for the
        // old macro aside when its delete, the last call, failed; a retry
        // answered at the prompt makes the run succeed.
        bool aside_kept = code == 0 && sim_has_file("KEYFEEDA.OLD");
        if (aside_kept) {
          EXPECT_EQ(sim_file_bytes("KEYFEEDA.OLD"), kOld) << what;
          EXPECT_NE(std::find(sim.os_calls.begin(), sim.os_calls.end(),
                              fault == Fault::kError || fault == Fault::kErrorFromThereOn ? "failed delete" : "critical error in delete"),
                    sim.os_calls.end())
              << what;
        }
        if (fault != Fault::kErrorFromThereOn) {
          EXPECT_EQ(sim.files.size(), aside_kept ? 2u : 1u) << what;
        }
        if (fault == Fault::kCriticalRetry) {
          EXPECT_EQ(code, 0) << what;
        }
        if (fault != Fault::kError && fault != Fault::kErrorFromThereOn) {
          EXPECT_EQ(sim.dos_error_prompts, 1) << what;
          EXPECT_EQ(sim.critical_error_vector_at_exit, kDosCriticalErrorHandler) << what;
        }
      }
      // The probe of the name, the new file's name and create, the write,
      // the close, the read back, the attributes, the aside name and three
      // renames or a delete: a run makes at least a dozen calls.
      EXPECT_GT(points, 12) << fault_name(fault);
    }
  }
}

struct Row {
  const char* what;
  std::map<std::string, std::string> files;  // besides M.DAT's old macro
  const char* target;
  uint8_t target_attributes;
  int handle_limit;
  bool writes_vanish;
  int exit_code;
  const char* written_to;  // where the new macro is after the run, or nullptr
};

void PrintTo(const Row& r, std::ostream* os) { *os << r.what; }

class ReplacementRows : public ReplacementTest, public testing::WithParamInterface<Row> {};

TEST_P(ReplacementRows, KeepOrReplaceAsTheRowSays) {
  const Row& r = GetParam();
  sim_add_file("M.DAT", kOld, r.target_attributes);
  for (const auto& [name, bytes] : r.files) sim_add_file(name, bytes);
  sim.handle_limit = r.handle_limit;
  sim.writes_vanish = r.writes_vanish;
  const std::map<std::string, SimFile> before = sim.files;
  EXPECT_EQ(run_keymacro(std::string(r.target) + " \"ab\""), r.exit_code) << sim.stderr_bytes;
  sim.writes_vanish = false;
  for (const auto& [path, file] : before) {
    if (r.written_to && path == sim_path(r.written_to)) continue;
    ASSERT_TRUE(sim.files.count(path)) << path;
    EXPECT_EQ(sim.files[path].bytes, file.bytes) << path;
  }
  if (r.written_to) {
    EXPECT_EQ(sim_file_bytes(r.written_to), kNew);
  }
  size_t expected_files = before.size() + (r.written_to && !before.count(sim_path(r.written_to)) ? 1 : 0);
  EXPECT_EQ(sim.files.size(), expected_files);
}

std::map<std::string, std::string> names_taken(char from, char to, const char* extension) {
  std::map<std::string, std::string> files;
  for (char c = from; c <= to; ++c) files[std::string("KEYFEED") + c + extension] = std::string("user's ") + c;
  return files;
}

const Row kRows[] = {
    {"a write that claims every byte and lands none (DOSBox, full host disk)", {}, "M.DAT", kAttrArchive, 15, true, 1,
     nullptr},
    {"a read-only old file", {}, "M.DAT", kAttrReadOnly | kAttrArchive, 15, false, 1, nullptr},
    {"KEYFEEDA to KEYFEEDY taken, only KEYFEEDZ free", names_taken('A', 'Y', ".$$$"), "M.DAT", kAttrArchive, 15, false,
     0, "M.DAT"},
    {"every new name taken", names_taken('A', 'Z', ".$$$"), "M.DAT", kAttrArchive, 15, false, 1, nullptr},
    {"KEYFEEDA.OLD to KEYFEEDY.OLD taken, only KEYFEEDZ.OLD free", names_taken('A', 'Y', ".OLD"), "M.DAT",
     kAttrArchive, 15, false, 0, "M.DAT"},
    {"every aside name taken", names_taken('A', 'Z', ".OLD"), "M.DAT", kAttrArchive, 15, false, 1, nullptr},
    {"the user's KEYFEEDA.$$$ when no handle is free", {{"KEYFEEDA.$$$", "user's"}}, "M.DAT", kAttrArchive, 0, false,
     1, nullptr},
    {"a target named KEYFEEDA.$$$", {}, "KEYFEEDA.$$$", kAttrArchive, 15, false, 0, "KEYFEEDA.$$$"},
    {"a target named keyfeeda.$$$ that is there", {{"KEYFEEDA.$$$", "user's"}}, "keyfeeda.$$$", kAttrArchive, 15,
     false, 0, "KEYFEEDA.$$$"},
    {"a target named KEYFEEDA.OLD that is there", {{"KEYFEEDA.OLD", "user's"}}, "KEYFEEDA.OLD", kAttrArchive, 15,
     false, 0, "KEYFEEDA.OLD"},
    {"a drive and no backslash", {}, "C:M.DAT", kAttrArchive, 15, false, 0, "M.DAT"},
};

INSTANTIATE_TEST_SUITE_P(Rows, ReplacementRows, testing::ValuesIn(kRows), [](const auto& info) {
  std::string name;
  for (char c : std::string(info.param.what)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return name;
});

TEST_F(ReplacementTest, ADirectoryNamedLikeTheNewFileIsPassedOver) {
  sim_add_file("M.DAT", kOld);
  sim_add_directory("KEYFEEDA.$$$");
  EXPECT_EQ(run_keymacro("M.DAT \"ab\""), 0) << sim.stderr_bytes;
  EXPECT_EQ(sim_file_bytes("M.DAT"), kNew);
  EXPECT_NE(std::find(sim.os_calls.begin(), sim.os_calls.end(), "create KEYFEEDB.$$$"), sim.os_calls.end());
}

TEST_F(ReplacementTest, TheTemporaryNamesGoToTheTargetsDriveAndDirectory) {
  sim_add_file("M.DAT", kOld);
  EXPECT_EQ(run_keymacro("C:M.DAT \"ab\""), 0);
  for (const char* call : {"create C:KEYFEEDA.$$$", "rename C:M.DAT C:KEYFEEDA.OLD", "rename C:KEYFEEDA.$$$ C:M.DAT",
                           "delete C:KEYFEEDA.OLD"})
    EXPECT_NE(std::find(sim.os_calls.begin(), sim.os_calls.end(), call), sim.os_calls.end()) << call;
}

// KEYTAPER on a disk that fails every call from one on: where even putting
// the old file back failed, row 21 names the file that holds the old macro,
// under the failure line; elsewhere the old file is under its name.
TEST_F(ReplacementTest, KeytaperNamesTheFileThatHoldsTheOldMacroWhenItCanNotPutItBack) {
  int named = 0;
  for (int n = 1;; ++n) {
    sim_reset();
    sim_add_file("M.DAT", kOld);
    sim.fail_countdown = n;
    sim.fail_persists = true;
    std::vector<KeyWord> typed = keys_of("m.dat");
    typed.push_back(kEnter);
    for (KeyWord key : keys_of("ab~")) typed.push_back(key);
    int code = run_keytaper("", typed);
    if (sim.fail_countdown != 0) break;
    std::string what = "failing from call " + std::to_string(n);
    if (code == 0) {
      EXPECT_EQ(sim_file_bytes("M.DAT"), kNew) << what;
      continue;
    }
    if (sim_row_trimmed(21) == "    KEYFEEDA.OLD holds the old macro.") {
      ++named;
      EXPECT_EQ(sim_file_bytes("KEYFEEDA.OLD"), kOld) << what;
      EXPECT_FALSE(sim_has_file("M.DAT")) << what;
      EXPECT_EQ(sim_row_trimmed(20).substr(0, 34), "    m.dat could not be written.  N") << what;
    } else {
      EXPECT_EQ(sim_file_bytes("M.DAT"), kOld) << what;
    }
  }
  EXPECT_EQ(named, 1);
}

}  // namespace
