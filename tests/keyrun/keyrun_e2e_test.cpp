// keyrun with DOSBox, answering INSTPROB (the probe installer: an intro
// that polls, three questions each after a flush, Esc quits with 27, the
// exit code from its command line). Every run is headless with no DISPLAY
// in its environment, and leaves no run folder behind.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/keyrun/keyrun_process.h"

namespace {

// Checks keyrun from outside, through its exit code, the last line of its standard error, the
// saved screen and the log the probe writes; where no dosbox is found the tests are skipped. The
// fixture puts a fresh copy of the probe in a drive folder under its Scratch. A test then writes a
// key script with script(), builds the command line with args() and hands it to run(); screen()
// has something to read only once run() has returned. The last test goes past these helpers, as it
// needs several keyruns alive together.
const char kAnswers[] =
    "; INSTPROB's three answers, each once its question shows\n"
    "WaitFor:\"Directory\" \"C:\\GAME\" Enter\n"
    "WaitFor:\"(Y/N)\" \"y\"\n"
    "WaitFor:\"name:\" \"Ada\" Enter\n";

bool dosbox_installed() {
  return access("/usr/bin/dosbox", X_OK) == 0 || access("/usr/games/dosbox", X_OK) == 0 ||
         access("/usr/local/bin/dosbox", X_OK) == 0;
}

class KeyrunInDosbox : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!dosbox_installed()) GTEST_SKIP() << "dosbox is not installed";
    drive_ = scratch_.path() + "/drive";
    mkdir(drive_.c_str(), 0700);
    write_text(drive_ + "/INSTPROB.COM", read_text(PROBE_DIR "/INSTPROB.COM"));
    // An empty copy of the probe stops the test here; DOSBox would otherwise start with nothing to
    // run, and the failure would look like keyrun's.
    ASSERT_FALSE(read_text(drive_ + "/INSTPROB.COM").empty());
  }
  // GoogleTest calls TearDown even when SetUp skipped, so the skip has to be asked for again here.
  void TearDown() override {
    if (!IsSkipped()) {
      EXPECT_TRUE(scratch_.left_in_tmp().empty()) << "a run folder was left behind";
    }
  }
  std::string script(const std::string& name, const std::string& text) {
    std::string path = scratch_.path() + "/" + name;
    write_text(path, text);
    return path;
  }
  std::vector<std::string> args(const std::string& script_path, const std::vector<std::string>& command,
                                const std::string& timeout = "120s") {
    // keyrun's own options go before the script path and the program's words after it, so "7" or
    // "/1" reaches INSTPROB. screen() reads the same screen.txt path, so the two must change
    // together.
    std::vector<std::string> a = {"-C", drive_, "--timeout", timeout, "--screen", scratch_.path() + "/screen.txt",
                                  script_path};
    a.insert(a.end(), command.begin(), command.end());
    return a;
  }
  KeyrunRun run(const std::vector<std::string>& a) { return run_keyrun(scratch_, scratch_.path(), a, "/usr/bin:/bin:/usr/games"); }
  std::string screen() const { return read_text(scratch_.path() + "/screen.txt"); }
  std::string last_line(const std::string& err) const {
    // Leaves one closing line end out, so that the search back from end - 1 finds the line end
    // before the last line. For "a\nb\n" the size is 4, end is 3, the search stops at 1 and the
    // result is the one character "b". Empty text gives an empty line.
    size_t end = err.size() - (err.empty() || err.back() != '\n' ? 0 : 1);
    size_t start = err.rfind('\n', end - 1);
    return err.substr(start == std::string::npos ? 0 : start + 1, end - (start == std::string::npos ? 0 : start + 1));
  }

  Scratch scratch_;
  std::string drive_;
};

TEST_F(KeyrunInDosbox, DrivesTheInstallerToItsEndAndPassesItsExitCode) {
  KeyrunRun r = run(args(script("answers.txt", kAnswers), {"INSTPROB", "7"}));
  EXPECT_EQ(r.exit_code, 7) << r.err;
  // The count is of keystrokes, not script words: C:\GAME and Enter make 8, y makes 9, Ada and
  // Enter make 13.
  EXPECT_EQ(last_line(r.err), "keyrun: INSTPROB ended with exit code 7; 13 of 13 keys read");
  EXPECT_EQ(read_text(drive_ + "/INSTALL.LOG"), "DIR=C:\\GAME\r\nEXAMPLES=Y\r\nNAME=Ada\r\n");
  EXPECT_NE(screen().find("Your name: Ada\nInstalled.\n"), std::string::npos) << screen();
  // The program's own file is all that lands in its folder.
  EXPECT_EQ(read_text(drive_ + "/INSTPROB.COM").size(), read_text(PROBE_DIR "/INSTPROB.COM").size());
  struct stat s;
  // M.DAT and RUN.BAT belong on the drive keyrun makes for itself, never in the folder given with
  // -C.
  EXPECT_NE(stat((drive_ + "/M.DAT").c_str(), &s), 0);
  EXPECT_NE(stat((drive_ + "/RUN.BAT").c_str(), &s), 0);
}

TEST_F(KeyrunInDosbox, ExitCodeZeroPassesThroughToo) {
  KeyrunRun r = run(args(script("answers.txt", kAnswers), {"INSTPROB"}));
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(last_line(r.err), "keyrun: INSTPROB ended with exit code 0; 13 of 13 keys read");
}

TEST_F(KeyrunInDosbox, AWaitThatNeverMatchesEndsThroughOnTimeoutBeforeTheLimit) {
  // The probe asks with "(Y/N)" and the wait is for "(y/n)": matching minds the case, so this wait
  // can't succeed. The total stays 13, as the Esc after OnTimeout is not counted among the keys.
  std::string s = script("wrong.txt",
                         "WaitFor:\"Directory\" \"C:\\GAME\" Enter\n"
                         "Timeout:36 WaitFor:\"(y/n)\" \"y\"\n"
                         "WaitFor:\"name:\" \"Ada\" Enter\n"
                         "OnTimeout: Esc\n");
  KeyrunRun r = run(args(s, {"INSTPROB", "7"}, "60s"));
  // The probe itself ends with 27 from the Esc, but a wait that ran out outranks the program's
  // code and gives 4. Only the last line still tells of the 27.
  EXPECT_EQ(r.exit_code, 4) << r.err;
  EXPECT_LT(r.seconds, 60.0);
  EXPECT_NE(r.err.find("keyrun: the wait for \"(y/n)\" before key 9 ran out\n"), std::string::npos) << r.err;
  EXPECT_EQ(last_line(r.err),
            "keyrun: INSTPROB ended with exit code 27; 8 of 13 keys read; waiting for \"(y/n)\" before key 9");
  EXPECT_NE(screen().find("Install the examples (Y/N)?"), std::string::npos) << screen();
  EXPECT_NE(screen().find("Installation cancelled."), std::string::npos) << screen();
}

TEST_F(KeyrunInDosbox, AWaitThatNeverMatchesWithoutOnTimeoutMeetsTheTimeLimit) {
  // With no OnTimeout keys, nothing answers the question after the wait runs out, so the probe
  // sits there until --timeout ends the run. The upper bound of 50 seconds leaves room for DOSBox
  // to start and be ended.
  std::string s = script("hangs.txt",
                         "WaitFor:\"Directory\" \"C:\\GAME\" Enter\n"
                         "Timeout:18 WaitFor:\"(y/n)\" \"y\"\n");
  KeyrunRun r = run(args(s, {"INSTPROB"}, "20s"));
  EXPECT_EQ(r.exit_code, 124) << r.err;
  EXPECT_GE(r.seconds, 20.0);
  EXPECT_LT(r.seconds, 50.0);
  EXPECT_EQ(screen(), "INSTPROB was still running at keyrun's time limit of 20s; DOSBox gives no way to read its screen then.\n");
  EXPECT_EQ(last_line(r.err),
            "keyrun: INSTPROB was still running at the time limit of 20s: DOSBox was ended; exit code 124");
}

TEST_F(KeyrunInDosbox, AProgramEndingAfterItsFirstAnswerLeavesKeysNotRead) {
  KeyrunRun r = run(args(script("answers.txt", kAnswers), {"INSTPROB", "5", "/1"}));
  // Keys left over turn the program's own 5 into keyrun's 3. The first answer took 8 keys, so the
  // y that was never read is key 9.
  EXPECT_EQ(r.exit_code, 3) << r.err;
  EXPECT_EQ(last_line(r.err),
            "keyrun: INSTPROB ended with exit code 5; 8 of 13 keys read; waiting for \"(Y/N)\" before key 9");
  EXPECT_EQ(read_text(drive_ + "/INSTALL.LOG"), "DIR=C:\\GAME\r\n");
  EXPECT_NE(screen().find("Directory [C:\\APP]: C:\\GAME\nInstalled.\n"), std::string::npos) << screen();
}

TEST_F(KeyrunInDosbox, EscDuringTheIntroEndsTheInstallerAtOnce) {
  // No WaitFor stands before the Esc, so it is there while the intro polls. As each key was read,
  // the 27 passes through unchanged.
  KeyrunRun r = run(args(script("esc.txt", "Esc\n"), {"INSTPROB"}));
  EXPECT_EQ(r.exit_code, 27) << r.err;
  EXPECT_EQ(last_line(r.err), "keyrun: INSTPROB ended with exit code 27; 1 of 1 keys read");
}

TEST_F(KeyrunInDosbox, FourRunsAtOnceKeepToThemselves) {
  // Each run's digit is made as '0' + i, so this can't go above 10 without another way to write
  // the number.
  const int kRuns = 4;
  Scratch scratches[kRuns];
  pid_t pids[kRuns];
  double started = monotonic_seconds();
  for (int i = 0; i < kRuns; ++i) {
    std::string drive = scratches[i].path() + "/drive";
    mkdir(drive.c_str(), 0700);
    write_text(drive + "/INSTPROB.COM", read_text(PROBE_DIR "/INSTPROB.COM"));
    std::string s = scratches[i].path() + "/answers.txt";
    write_text(s, std::string("WaitFor:\"Directory\" \"C:\\RUN") + static_cast<char>('0' + i) +
                      "\" Enter\nWaitFor:\"(Y/N)\" \"n\"\nWaitFor:\"name:\" \"R" + static_cast<char>('0' + i) +
                      "\" Enter\n");
    // Starts them all before the first is waited for, so that they overlap. Folder, name and exit
    // code differ for each run (run 2 has C:\RUN2, R2 and 12), so an answer that strayed into
    // another run would show in its log or code.
    pids[i] = start_keyrun(scratches[i], scratches[i].path(),
                           {"-C", drive, "--timeout", "180s", s, "INSTPROB", std::to_string(10 + i)},
                           "/usr/bin:/bin:/usr/games");
  }
  for (int i = 0; i < kRuns; ++i) {
    KeyrunRun r = finish_keyrun(scratches[i], pids[i], started);
    EXPECT_EQ(r.exit_code, 10 + i) << r.err;
    std::string n(1, static_cast<char>('0' + i));
    EXPECT_EQ(read_text(scratches[i].path() + "/drive/INSTALL.LOG"),
              "DIR=C:\\RUN" + n + "\r\nEXAMPLES=N\r\nNAME=R" + n + "\r\n");
    // TearDown looks only at the fixture's own scratch_, so these folders are checked here.
    EXPECT_TRUE(scratches[i].left_in_tmp().empty());
  }
}

}  // namespace
