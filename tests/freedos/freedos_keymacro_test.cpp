// KEYMACRO.COM on FreeDOS under QEMU: in a batch file that reads its exit
// code with IF ERRORLEVEL, and on an empty drive B:, where DOS asks
// (A)bort, (I)gnore, (R)etry, (F)ail? and Fail is answered.
#include <gtest/gtest.h>

#include "keymacro/keymacro.h"
#include "keymacro/keymacro_tail_main.h"
#include "sim/sim_pc.h"
#include "tests/freedos/freedos_bench.h"

namespace {

class KeymacroOnFreedos : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string missing = FreedosBench::missing_tools();
    if (!missing.empty()) GTEST_SKIP() << missing;
  }
};

// The batch file writes a macro, goes on only when KEYMACRO succeeded, and
// KEYFEED plays it into a second shell that makes a directory and exits.
// A refused key list ends with 1, which the next IF ERRORLEVEL reads, and
// writes no file.
TEST_F(KeymacroOnFreedos, ABatchFileTellsByTheExitCodeWhetherTheMacroWasWritten) {
  FreedosBench bench;
  ASSERT_EQ(bench.run({"KEYMACRO M.DAT \"MD MADE\" Enter \"EXIT\" Enter", "IF ERRORLEVEL 1 GOTO END",
                       "KEYFEED M.DAT", "COMMAND", "KEYMACRO BAD.DAT Enter Bogus",
                       "IF ERRORLEVEL 1 ECHO refused>REFUSED.TXT", "IF NOT ERRORLEVEL 1 ECHO written>WRITTEN.TXT",
                       "KEYMACRO NONE.DAT >LIST.TXT", "IF ERRORLEVEL 1 ECHO missing>MISSING.TXT", ":END",
                       "KEYREAD"}),
            0)
      << bench.log();
  EXPECT_EQ(bench.get("M.DAT"), "M`D` `M`A`D`E`\r`E`X`I`T`\r`");
  EXPECT_TRUE(bench.exists("MADE"));
  EXPECT_EQ(bench.get("REFUSED.TXT"), "refused\r\n");
  EXPECT_EQ(bench.get("WRITTEN.TXT"), "");
  EXPECT_FALSE(bench.exists("BAD.DAT"));
  EXPECT_EQ(bench.get("MISSING.TXT"), "missing\r\n");
  EXPECT_FALSE(bench.exists("NONE.DAT"));
  EXPECT_EQ(bench.get("KEYS.BIN"), "");
}

// Writing or listing a macro on the empty drive: DOS asks, Fail is typed
// each time, KEYMACRO says the file could not be written or read and ends
// with 1.
TEST_F(KeymacroOnFreedos, AnEmptyDriveEndsWithExitCode1OnceDosFailsTheCall) {
  const struct {
    const char* tail;
    const char* message;
  } cases[] = {
      {"B:M.DAT a", "B:M.DAT: could not be written"},
      {"B:M.DAT", "B:M.DAT: can not be read"},
  };
  FreedosBench bench;
  std::vector<std::string> commands;
  std::vector<KeyStep> typing;
  for (size_t i = 0; i < std::size(cases); ++i) {
    std::string n = std::to_string(i);
    commands.insert(commands.end(), {"cls", "echo case " + n, std::string("KEYMACRO ") + cases[i].tail,
                                     "if errorlevel 1 echo failed>RC" + n + ".TXT", "VIDDUMP S" + n + ".BIN"});
    typing.insert(typing.end(), {screen_shows("case " + n), answer_each("(F)ail?", "f", cases[i].message)});
  }
  ASSERT_EQ(bench.run(commands, typing), 0) << bench.log();
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].tail);
    std::string n = std::to_string(i);
    EXPECT_EQ(bench.get("RC" + n + ".TXT"), "failed\r\n");
    VideoImage video(bench.get("S" + n + ".BIN"));
    ASSERT_TRUE(video.complete());
    std::string screen;
    for (int row = 1; row <= 25; ++row) screen += video.trimmed_row(0, row) + "\n";
    EXPECT_NE(screen.find(std::string("\n") + cases[i].message + "\n"), std::string::npos) << screen;
  }
  EXPECT_FALSE(bench.exists("M.DAT"));
}

// The usage, asked for with "?" or with no arguments, goes to standard
// output as the simulated PC prints it, byte for byte, blank before ">"
// and all.
TEST_F(KeymacroOnFreedos, UsageIsWhatTheSimulatedPcPrints) {
  FreedosBench bench;
  ASSERT_EQ(bench.run({"KEYMACRO ? >USAGE.TXT", "KEYMACRO>NOARGS.TXT"}), 0) << bench.log();
  sim_reset();
  sim_set_command_tail("? ");
  EXPECT_EQ(keymacro_tail_main(), 0);
  ASSERT_FALSE(sim.stdout_bytes.empty());
  EXPECT_EQ(bench.get("USAGE.TXT"), sim.stdout_bytes);
  EXPECT_EQ(bench.get("NOARGS.TXT"), sim.stdout_bytes);
}

// On real DOS: a script with CR LF line ends and comments writes the
// simulated PC's spool macro, the other names of keys write the main
// names' bytes, a script refused on its line writes nothing and ends with
// 1, and KEYSPOOL refuses a switch it does not know with 1.
TEST_F(KeymacroOnFreedos, ScriptsOtherNamesAndKeyspoolsUnknownSwitch) {
  const std::string script =
      "; answers for SETUP\r\n\"y\" Enter\r\n  ; the directory\r\n\"C:\\APP\" Enter\r\nWait:18\r\n"
      "\"a long answer past fifteen keys\" Enter\r\n";
  const std::string names = "Alt-X ctrl-c ^C BS CR Ctrl+Enter Shift-Tab Ctrl-F1";
  FreedosBench bench;
  bench.put("SETUP.TXT", script);
  bench.put("BAD.TXT", "a\r\nb\r\nAlt-Q9\r\n");
  ASSERT_EQ(bench.run({"KEYMACRO W.DAT /S @SETUP.TXT", "IF ERRORLEVEL 1 ECHO failed>WRC.TXT", "KEYMACRO N.DAT " + names,
                       "KEYMACRO B.DAT @BAD.TXT", "IF ERRORLEVEL 1 ECHO refused>BRC.TXT", "KEYSPOOL /X >SW.TXT",
                       "IF ERRORLEVEL 1 ECHO refused>SWRC.TXT", "KEYSPOOL >STATE.TXT"}),
            0)
      << bench.log();
  auto simulated = [&](const std::string& tail, const std::string& name) {
    sim_reset();
    sim_add_file("SETUP.TXT", script);
    sim_set_command_tail(tail);
    EXPECT_EQ(keymacro_tail_main(), 0) << sim.stderr_bytes;
    return sim_file_bytes(name);
  };
  EXPECT_EQ(bench.get("WRC.TXT"), "");
  EXPECT_EQ(bench.get("W.DAT"), simulated("W.DAT /S @SETUP.TXT", "W.DAT"));
  EXPECT_EQ(bench.get("N.DAT"), simulated("N.DAT Alt+X Ctrl+C Ctrl+C Backspace Enter Ctrl+J Shift+Tab Ctrl+F1", "N.DAT"));
  EXPECT_EQ(bench.get("BRC.TXT"), "refused\r\n");
  EXPECT_FALSE(bench.exists("B.DAT"));
  EXPECT_EQ(bench.get("SW.TXT"), "/X: unknown switch, see KEYSPOOL ?\r\n");
  EXPECT_EQ(bench.get("SWRC.TXT"), "refused\r\n");
  EXPECT_EQ(bench.get("STATE.TXT"), "KEYSPOOL is not resident.\r\n");
}

}  // namespace

namespace {

// A disk whose write fails late in the replacement (the 7th, 8th or 9th
// write to B:, as the FAT, the directory and the data go out), with every
// retry DOS and the BIOS make of it, answered Fail, Abort or Ignore at
// DOS's prompt: each is the run's failure, never its end or its success.
// The exit code says whether the new macro is in place; when it is not,
// the old one is, or the message names the file that holds it.
const int kRetriedWrites = 8;
TEST_F(KeymacroOnFreedos, AWriteThatFailsLateInTheReplacementKeepsTheOldMacro) {
  const struct {
    int first_failing_write;
    const char* answer;  // at each of DOS's prompts
  } rows[] = {{7, "f"}, {8, "f"}, {9, "f"}, {7, "a"}, {8, "a"}, {8, "i"}};
  for (const auto& row : rows) {
    int n = row.first_failing_write;
    SCOPED_TRACE("writes from the " + std::to_string(n) + "th fail, with their retries, answered " + row.answer);
    FreedosBench bench;
    bench.insert_disk_b_failing_writes(n, kRetriedWrites);
    bench.put_b("M.DAT", "o`l`d`");
    std::vector<std::string> commands = {"KEYMACRO B:M.DAT \"dir\" Enter", "if errorlevel 1 goto failed",
                                         "echo done>RC.TXT", "goto next", ":failed", "echo failed>RC.TXT", ":next",
                                         "echo The batch file goes on.", "VIDDUMP S.BIN"};
    ASSERT_EQ(bench.run(commands, {answer_each("(F)ail?", row.answer, "The batch file goes on.")}), 0) << bench.log();
    VideoImage video(bench.get("S.BIN"));
    std::string screen;
    for (int row = 1; row <= 25; ++row) screen += video.trimmed_row(0, row) + "\n";
    // Exit code 0: the new macro is in place. 1: the old one is, or the
    // message names the file that holds it. A KEYFEEDx file may stay on
    // the disk where the write of its delete failed too.
    std::string rc = bench.get("RC.TXT");
    ASSERT_TRUE(rc == "done\r\n" || rc == "failed\r\n") << screen;
    std::vector<std::string> names = bench.root_names_b();
    for (const std::string& name : names)
      EXPECT_TRUE(name == "M.DAT" || name.rfind("KEYFEED", 0) == 0) << name << "\n" << screen;
    if (rc == "done\r\n") {
      EXPECT_EQ(bench.get_b("M.DAT"), "d`i`r`\r`") << screen;
      continue;
    }
    EXPECT_NE(screen.find("\nB:M.DAT: could not be written\n"), std::string::npos) << screen;
    size_t held = screen.find(": holds the old macro\n");
    if (held == std::string::npos) {
      EXPECT_EQ(bench.get_b("M.DAT"), "o`l`d`") << screen;
    } else {
      size_t line = screen.rfind('\n', held) + 1;
      std::string holder = screen.substr(line, held - line);
      ASSERT_EQ(holder.rfind("B:KEYFEED", 0), 0u) << screen;
      EXPECT_EQ(bench.get_b(holder.substr(2)), "o`l`d`") << screen;
    }
  }
}

}  // namespace
