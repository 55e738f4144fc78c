// The replacement on the simulated PC: every call of a KEYMACRO write can
// fail (the countdown, once or from there on, a plain error or a critical
// error with each answer at DOS's prompt), and after each the old macro is
// whole under its name or the new one is, as the exit code says.
#include "services/replacement.h"

#include <algorithm>
#include <map>
#include <string>

#include "generated/keymacro_texts.h"
#include "platform/os_files.h"
#include "sim/sim_files.h"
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
        bool aside_kept = code == 0 && sim_has_file("KEYFEEDA.OLD");
        if (code == 0) {
          EXPECT_EQ(sim_file_bytes("M.DAT"), kNew) << what;
          EXPECT_EQ(sim.files[sim_path("M.DAT")].attributes, attributes | kAttrArchive) << what;
          // The old copy that stays is named; else nothing is said.
          EXPECT_EQ(sim.stderr_bytes, aside_kept ? "KEYFEEDA.OLD: could not be removed\r\n" : "") << what;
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
// the old file back failed, row 22 names the file that holds the old macro,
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
    if (sim_row_trimmed(22) == "    KEYFEEDA.OLD holds the old macro.") {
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

// --- the loss paths of a replacement: a file DOSBox lets no one write,
// Ctrl+C with BREAK ON, a disk short of room, an old copy that stays, a
// directory named as the macro file --

std::vector<KeyWord> keytaper_typing(const std::string& name, const std::string& keys) {
  std::vector<KeyWord> typed = keys_of(name);
  typed.push_back(kEnter);
  for (KeyWord key : keys_of(keys)) typed.push_back(key);
  return typed;
}

// DOSBox's host file of mode 0444 shows no read-only attribute and renames
// (the folder allows it), but opens for writing only where the host lets
// it: both programs prove it may be written before anything is touched.
TEST_F(ReplacementTest, AHostFileThatRefusesWritingIsNeverReplaced) {
  sim_add_file("M.DAT", kOld);
  sim.files[sim_path("M.DAT")].host_read_only = true;
  EXPECT_EQ(run_keymacro("M.DAT \"ab\""), 1);
  EXPECT_EQ(sim.stderr_bytes, "M.DAT: could not be written\r\n");
  EXPECT_EQ(sim_file_bytes("M.DAT"), kOld);
  EXPECT_EQ(sim.files.size(), 1u);
  EXPECT_EQ(std::count(sim.os_calls.begin(), sim.os_calls.end(), "create KEYFEEDA.$$$"), 0);

  sim_reset();
  sim_add_file("M.DAT", kOld);
  sim.files[sim_path("M.DAT")].host_read_only = true;
  EXPECT_EQ(run_keytaper("", keytaper_typing("m.dat", "ab~")), 1);
  EXPECT_EQ(sim_row_trimmed(5), "    m.dat could not be written.  No macro was recorded.");
  EXPECT_EQ(sim_file_bytes("M.DAT"), kOld);
  EXPECT_EQ(sim.files.size(), 1u);
}

// With BREAK ON, DOS ends a program at any call once Ctrl+C was typed. A
// Ctrl+C right after each call of a run: DOS ends the program before the
// first write or only once every rename is done, so M.DAT holds the old
// macro or the new one and no file of the run is left; BREAK is back on.
TEST_F(ReplacementTest, CtrlCWithBreakOnNeverEndsTheProgramBetweenTwoRenames) {
  for (bool keytaper : {false, true}) {
    int ended_by_ctrl_c = 0;
    int n = 1;
    for (;; ++n) {
      sim_reset();
      sim_add_file("M.DAT", kOld);
      sim.break_checking = true;
      sim.ctrl_c_countdown = n;
      int code = keytaper ? run_keytaper("", keytaper_typing("m.dat", "ab~")) : run_keymacro("M.DAT \"ab\"");
      if (sim.ctrl_c_countdown != 0) break;
      std::string what = std::string(keytaper ? "KEYTAPER" : "KEYMACRO") + ", Ctrl+C after call " + std::to_string(n);
      bool ended = std::find(sim.os_calls.begin(), sim.os_calls.end(), "ended by Ctrl+C") != sim.os_calls.end();
      ended_by_ctrl_c += ended;
      std::string bytes = sim_file_bytes("M.DAT");
      EXPECT_TRUE(bytes == kOld || bytes == kNew) << what;
      if (!ended) {
        EXPECT_EQ(code, 0) << what;
        EXPECT_EQ(bytes, kNew) << what;
      }
      EXPECT_EQ(sim.files.size(), 1u) << what;
      EXPECT_TRUE(sim.break_checking) << what;
      // Where the Ctrl+C came inside the replacement, the program ends at
      // the first call after it, with the new macro in place.
      size_t last_rename = 0, end_at = 0;
      for (size_t i = 0; i < sim.os_calls.size(); ++i) {
        if (sim.os_calls[i].rfind("rename KEYFEEDA.$$$ ", 0) == 0) last_rename = i;
        if (sim.os_calls[i] == "ended by Ctrl+C") end_at = i;
      }
      if (ended && last_rename != 0) {
        EXPECT_GT(end_at, last_rename) << what;
        EXPECT_EQ(bytes, kNew) << what;
      }
    }
    // KEYTAPER ends at its next screen line; KEYMACRO prints nothing after
    // a written macro, so DOS sees the Ctrl+C only at a later program's call.
    EXPECT_GT(n, 12) << keytaper;
    EXPECT_GT(ended_by_ctrl_c, 0) << keytaper;
  }
}

// BREAK OFF as the user set it stays off after the run.
TEST_F(ReplacementTest, TheBreakSettingIsGivenBack) {
  for (bool on : {false, true}) {
    sim_reset();
    sim.break_checking = on;
    EXPECT_EQ(run_keymacro("M.DAT \"ab\""), 0);
    EXPECT_EQ(sim.break_checking, on);
    sim_reset();
    sim.break_checking = on;
    sim_add_file("RO.DAT", kOld, kAttrReadOnly);
    EXPECT_EQ(run_keymacro("RO.DAT \"ab\""), 1);
    EXPECT_EQ(sim.break_checking, on);
  }
}

// The drive must hold the new file beside the old one before anything is
// written (DOSBox writes a file past a full image's end over its root
// directory and reads the same wrong place back): at the edge it is
// written, one byte short it is refused, no file made; the drive asked is
// the name's.
TEST_F(ReplacementTest, TheDriveMustHoldTheNewFileBeforeItIsWritten) {
  const struct {
    const char* what;
    const char* name;
    int64_t free_told;
    int exit_code;
    int drive;
  } cases[] = {
      {"room for the 4 bytes", "M.DAT", 4, 0, 0},
      {"3 bytes free", "M.DAT", 3, 1, 0},
      {"none free", "M.DAT", 0, 1, 0},
      {"none free on D:", "d:M.DAT", 0, 1, 4},
      {"room on D:", "D:M.DAT", 4096, 0, 4},
  };
  for (const auto& c : cases) {
    sim_reset();
    sim_add_file(c.name, kOld);
    sim.free_bytes_told = c.free_told;
    // The DOSBox image: a write past the end claims success.
    sim.writes_vanish = c.exit_code == 1;
    EXPECT_EQ(run_keymacro(std::string(c.name) + " \"ab\""), c.exit_code) << c.what;
    EXPECT_EQ(sim.last_free_drive, c.drive) << c.what;
    EXPECT_EQ(sim_file_bytes(c.name), c.exit_code == 0 ? kNew : kOld) << c.what;
    EXPECT_EQ(sim.files.size(), 1u) << c.what;
    bool created = false;
    for (const std::string& call : sim.os_calls) created |= call.rfind("create ", 0) == 0;
    EXPECT_EQ(created, c.exit_code == 0) << c.what;
  }
  // KEYTAPER asks for the recorded macro's bytes at the write; its check
  // before the recording needs none (an empty macro takes no cluster).
  for (int64_t free_told : {4, 3}) {
    sim_reset();
    sim.free_bytes_told = free_told;
    sim.writes_vanish = free_told < 4;
    EXPECT_EQ(run_keytaper("", keytaper_typing("m.dat", "ab~")), free_told < 4) << free_told;
    EXPECT_EQ(sim_has_file("M.DAT"), free_told == 4) << free_told;
    EXPECT_EQ(sim.files.size(), free_told == 4 ? 1u : 0u) << free_told;
  }
}

// The old copy's delete fails once the new macro has its name (FreeDOS
// answered Abort at the prompt): the new macro is in place and the run
// succeeds, and KEYTAPER names the old copy that could not be removed.
// KEYMACRO picks the second of two texts by the first one's length.
TEST(ReplacementTexts, TheRemovalTextFollowsTheHolderText) {
  EXPECT_EQ(kKeymacroNotRemoved.at, kKeymacroHoldsOld.at + kKeymacroHoldsOld.length);
}

TEST_F(ReplacementTest, KeytaperNamesTheOldCopyItCouldNotRemove) {
  EXPECT_EQ(run_keytaper("", keytaper_typing("m.dat", "ab~")), 0);
  EXPECT_EQ(sim_row_trimmed(22), "");
  bool met = false;
  for (int n = 1; !met; ++n) {
    sim_reset();
    sim_add_file("M.DAT", kOld);
    sim.critical_error_countdown = n;
    sim.critical_answer = SimAnswer::kAbort;
    int code = run_keytaper("", keytaper_typing("m.dat", "ab~"));
    if (sim.critical_error_countdown != 0) break;
    auto at = std::find(sim.os_calls.begin(), sim.os_calls.end(), "delete KEYFEEDA.OLD");
    met = at != sim.os_calls.end() && at + 1 != sim.os_calls.end() && at[1] == "critical error in delete";
    if (!met) continue;
    EXPECT_EQ(code, 0);
    EXPECT_EQ(sim_file_bytes("M.DAT"), kNew);
    EXPECT_EQ(sim_row_trimmed(20), "    Keyfeed macro has now been recorded.  Execute as:");
    EXPECT_EQ(sim_row_trimmed(22), "    KEYFEEDA.OLD, the old macro, could not be removed.");
  }
  EXPECT_TRUE(met) << "no run met the old copy's delete";
}

// A directory named as the macro file is never moved aside (DOSBox and
// FreeDOS rename directories): it stays, with what it holds.
TEST_F(ReplacementTest, ADirectoryNamedAsTheMacroFileStaysWithItsFiles) {
  sim_add_directory("M.DAT");
  sim_add_file("M.DAT\\IN.DAT", kOld);
  EXPECT_EQ(run_keymacro("M.DAT \"ab\""), 1);
  EXPECT_TRUE(sim_directory_exists(sim_path("M.DAT")));
  EXPECT_EQ(sim_file_bytes("M.DAT\\IN.DAT"), kOld);
  EXPECT_EQ(sim.files.size(), 2u);
  // The simulated disk renames a directory with its files, as DOS does.
  EXPECT_TRUE(os_rename("M.DAT", "D.DIR"));
  EXPECT_EQ(sim_file_bytes("D.DIR\\IN.DAT"), kOld);
  EXPECT_FALSE(os_rename("D.DIR", "D.DIR\\SUB"));
}

// A name that is a work file's in another spelling (case, a base past 8
// bytes or an extension past 3, which DOS cuts, a drive): the new file may
// take that very name, and then is the file; with an old file there, it is
// replaced as any other. Either way one file holds the new macro, for both
// programs.
TEST_F(ReplacementTest, AWorkFilesNameInAnotherSpellingIsWritten) {
  for (const char* name : {"KEYFEeDA.$$$", "keyfeeda.$$$", "KEYFEEDAX.$$$", "KEYFEEDA.$$$X", "C:KEYFEEDA.$$$",
                           "KEYFEEDAZ.OLD"}) {
    for (bool old : {false, true}) {
      for (bool keytaper : {false, true}) {
        std::string what = std::string(name) + (old ? ", over an old file" : "") + (keytaper ? ", KEYTAPER" : ", KEYMACRO");
        sim_reset();
        if (old) sim_add_file(name, kOld);
        int code = keytaper ? run_keytaper("", keytaper_typing(name, "ab~"))
                            : run_keymacro(std::string(name) + " \"ab\"");
        EXPECT_EQ(code, 0) << what << sim.stderr_bytes;
        EXPECT_EQ(sim_file_bytes(name), kNew) << what;
        EXPECT_EQ(sim.files.size(), 1u) << what;
      }
    }
  }
}

}  // namespace
