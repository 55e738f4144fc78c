// keyrun as a program, without DOSBox: its options and exit codes, and
// what it does with a DOSBox that misbehaves. A stand-in "dosbox" on PATH
// notes that it was started (its pid, arguments and environment), so a
// refused run shows that DOSBox never started.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include "tests/keyrun/keyrun_process.h"

namespace {

const char kScript[] = "WaitFor:\"Directory\" \"C:\\GAME\" Enter\n";

class KeyrunOptions : public ::testing::Test {
 protected:
  void SetUp() override {
    bin_ = scratch_.path() + "/bin";
    mkdir(bin_.c_str(), 0700);
    write_text(scratch_.path() + "/s.txt", kScript);
    write_text(scratch_.path() + "/file", "");
  }
  // The stand-in dosbox: notes itself, then runs the shell lines.
  void fake_dosbox(const std::string& lines) {
    // The first line is written with > and the rest with >>, so each start replaces the notes of
    // the one before. The pid has to stay on the first line, where started_pids() reads it.
    std::string script = "#!/bin/sh\necho $$ >'" + marker() + "'\necho \"$@\" >>'" + marker() +
                         "'\nenv >>'" + marker() + "'\n" + lines + "\n";
    write_text(bin_ + "/dosbox", script);
    // The search along PATH needs the execute bit to take this file as dosbox.
    chmod((bin_ + "/dosbox").c_str(), 0755);
  }
  std::string marker() const { return scratch_.path() + "/dosbox-started"; }
  bool dosbox_started() const { return access(marker().c_str(), F_OK) == 0; }
  KeyrunRun run(const std::vector<std::string>& args, const std::vector<std::string>& extra = {}) {
    return run_keyrun(scratch_, scratch_.path(), args, bin_ + ":/usr/bin:/bin", extra);
  }

  Scratch scratch_;
  std::string bin_;
};

struct OptionRow {
  const char* name;
  std::vector<std::string> args;
  int exit_code;
  // An empty string is found in any text, so "" here or in out checks nothing for that row.
  const char* err;  // part of standard error
  const char* out;  // part of standard output
};

TEST_F(KeyrunOptions, RefusesBeforeDosboxStarts) {
  fake_dosbox("exit 0");
  const OptionRow rows[] = {
      {"no arguments", {}, 2, "keyrun: no SCRIPT\nusage: keyrun", ""},
      {"no COMMAND", {"s.txt"}, 2, "no COMMAND", ""},
      {"-- and no COMMAND", {"s.txt", "--"}, 2, "no COMMAND", ""},
      {"an unknown option", {"--bogus", "s.txt", "SETUP"}, 2, "--bogus: unknown option", ""},
      {"-C without a folder", {"-C"}, 2, "-C needs a value", ""},
      {"--timeout without a value", {"--timeout"}, 2, "--timeout needs a value", ""},
      {"--timeout= empty", {"--timeout=", "s.txt", "SETUP"}, 2, "--timeout= needs a value", ""},
      {"--timeout 0", {"--timeout", "0", "s.txt", "SETUP"}, 2, "--timeout 0: not a duration", ""},
      {"--timeout -1", {"--timeout", "-1", "s.txt", "SETUP"}, 2, "--timeout -1: not a duration", ""},
      {"--timeout garbage", {"--timeout", "soon", "s.txt", "SETUP"}, 2, "not a duration", ""},
      {"--timeout 25h", {"--timeout=25h", "s.txt", "SETUP"}, 2, "--timeout 25h: not a duration", ""},
      {"-C a missing folder", {"-C", "missing", "s.txt", "SETUP"}, 2, "keyrun: missing: not a folder\n", ""},
      {"-C a file", {"--drive=file", "s.txt", "SETUP"}, 2, "keyrun: file: not a folder\n", ""},
      {"a missing script", {"missing.txt", "SETUP"}, 2, "keyrun: missing.txt", ""},
      {"an empty script name", {"", "SETUP"}, 2, "SCRIPT is empty", ""},
      {"a redirection in COMMAND", {"s.txt", "SETUP", ">NUL"}, 2, "argument 1: \">\" would redirect", ""},
      {"a line end in COMMAND", {"s.txt", "SET\nUP"}, 2, "COMMAND: a control character", ""},
      {"--help", {"--help"}, 0, "", "usage: keyrun [OPTIONS] SCRIPT [--] COMMAND [ARG...]"},
      {"-h after nothing else", {"-h", "--bogus"}, 0, "", "Exit codes:"},
      {"--version", {"--version"}, 0, "", "keyrun 1.0\n"},
  };
  for (const OptionRow& row : rows) {
    KeyrunRun r = run(row.args);
    EXPECT_EQ(r.exit_code, row.exit_code) << row.name << ": " << r.err;
    EXPECT_NE(r.err.find(row.err), std::string::npos) << row.name << ": " << r.err;
    EXPECT_NE(r.out.find(row.out), std::string::npos) << row.name << ": " << r.out;
    EXPECT_LT(r.seconds, 1.0) << row.name;
    EXPECT_FALSE(dosbox_started()) << row.name;
    EXPECT_TRUE(scratch_.left_in_tmp().empty()) << row.name;
  }
}

TEST_F(KeyrunOptions, RefusesABadScriptWordByItsLineWithinASecond) {
  fake_dosbox("exit 0");
  write_text(scratch_.path() + "/bad.txt", "; a comment\n\"y\" Enter\nWaitFor:\"Name\" Bogus\n");
  KeyrunRun r = run({"--screen", "screen.txt", "bad.txt", "SETUP"});
  EXPECT_EQ(r.exit_code, 2);
  // 43 is the length of the expected text up to the comma; a change to the wording or the file
  // name changes it too.
  EXPECT_EQ(r.err.substr(0, 43), "keyrun: bad.txt line 3: Bogus: unknown key,") << r.err;
  EXPECT_LT(r.seconds, 1.0);
  EXPECT_FALSE(dosbox_started());
  // A refused run still writes the file named by --screen, with the reason in place of a screen.
  EXPECT_EQ(read_text(scratch_.path() + "/screen.txt"), "(no screen: DOSBox was not started)\n");
  EXPECT_TRUE(scratch_.left_in_tmp().empty());
}

TEST_F(KeyrunOptions, NamesThePackageWhenDosboxIsMissing) {
  // PATH is bin_ alone, which is empty here as fake_dosbox() wasn't called. run() would add
  // /usr/bin, where a real dosbox may be found.
  KeyrunRun r = run_keyrun(scratch_, scratch_.path(), {"s.txt", "SETUP"}, bin_);
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_NE(r.err.find("apt-get install dosbox"), std::string::npos) << r.err;
  EXPECT_TRUE(scratch_.left_in_tmp().empty());
}

TEST_F(KeyrunOptions, StartsDosboxHeadlessWithItsOwnHomeAndConfig) {
  fake_dosbox("exit 0");
  KeyrunRun r = run({"--timeout=90", "s.txt", "SETUP"}, {"HOME=/nonexistent/home"});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_NE(r.err.find("DOSBox ended before SETUP did"), std::string::npos) << r.err;
  std::string noted = read_text(marker());
  std::string folder = scratch_.tmp() + "/keyrun.";
  EXPECT_NE(noted.find("-conf " + folder), std::string::npos) << noted;
  EXPECT_NE(noted.find("\nHOME=" + folder), std::string::npos) << noted;
  EXPECT_NE(noted.find("\nSDL_VIDEODRIVER=dummy\n"), std::string::npos) << noted;
  EXPECT_NE(noted.find("\nSDL_AUDIODRIVER=dummy\n"), std::string::npos) << noted;
  // Without a leading line end this also catches names that end in DISPLAY, such as
  // WAYLAND_DISPLAY.
  EXPECT_EQ(noted.find("DISPLAY="), std::string::npos) << noted;
  EXPECT_TRUE(scratch_.left_in_tmp().empty());
}

TEST_F(KeyrunOptions, ShowLeavesTheVideoDriverToSdl) {
  fake_dosbox("exit 0");
  KeyrunRun r = run({"--show", "s.txt", "SETUP"});
  EXPECT_EQ(r.exit_code, 1);
  std::string noted = read_text(marker());
  EXPECT_EQ(noted.find("SDL_VIDEODRIVER="), std::string::npos) << noted;
  EXPECT_NE(noted.find("\nHOME=" + scratch_.tmp() + "/keyrun."), std::string::npos) << noted;
}

TEST_F(KeyrunOptions, TakesTheWordsAfterTheScriptAsTheCommandLine) {
  // $2 is the file after -conf. sed takes the folder mounted as X out of it, and grep copies the
  // CALL line of the batch file there. The >NUL$ in the pattern needs that line to end in a bare
  // line feed.
  fake_dosbox("drive=$(sed -n 's/^mount X \"\\(.*\\)\" >NUL$/\\1/p' \"$2\")\n"
              "grep '^CALL ' \"$drive/RUN.BAT\" >'" + scratch_.path() + "/call'");
  // Once SCRIPT is taken, words like -C belong to the program. One -- straight after SCRIPT is
  // dropped, and one before it ends keyrun's options, so the third row uses both. In a batch file
  // a percent sign has to be doubled to stand for itself, and a word with a space is quoted.
  const std::pair<std::vector<std::string>, const char*> rows[] = {
      {{"s.txt", "SETUP", "--flag", "-C"}, "CALL SETUP --flag -C\r\n"},
      {{"s.txt", "--", "-X", "/Y"}, "CALL -X /Y\r\n"},
      {{"--show", "--", "s.txt", "--", "SETUP"}, "CALL SETUP\r\n"},
      {{"s.txt", "SETUP", "50%", "a b"}, "CALL SETUP 50%% \"a b\"\r\n"},
  };
  for (const auto& row : rows) {
    // Without this, a run that never wrote the file would be judged by the row before it.
    unlink((scratch_.path() + "/call").c_str());
    KeyrunRun r = run(row.first);
    EXPECT_EQ(r.exit_code, 1) << r.err;
    EXPECT_EQ(read_text(scratch_.path() + "/call"), row.second);
  }
}

// The stand-in's pid, and its own child's (a process it left in its group).
void started_pids(const std::string& marker, const std::string& child_file, pid_t& dosbox, pid_t& child) {
  // atoi stops at the first line end, so the arguments and environment below the pid don't matter.
  // An empty file gives 0, which is no process of ours.
  dosbox = static_cast<pid_t>(atoi(read_text(marker).c_str()));
  child = static_cast<pid_t>(atoi(read_text(child_file).c_str()));
}

TEST_F(KeyrunOptions, EndsDosboxAndItsGroupAtTheTimeLimit) {
  std::string child_file = scratch_.path() + "/child";
  // The background sleep outlives the shell unless the whole group is ended, and wait keeps the
  // shell itself alive until the limit.
  fake_dosbox("sleep 600 &\necho $! >'" + child_file + "'\nwait");
  KeyrunRun r = run({"--timeout", "1s", "--screen", "-", "s.txt", "SETUP"});
  EXPECT_EQ(r.exit_code, 124) << r.err;
  EXPECT_GE(r.seconds, 1.0);
  EXPECT_LT(r.seconds, 30.0);
  EXPECT_EQ(r.out, "SETUP was still running at keyrun's time limit of 1s; DOSBox gives no way to read its screen then.\n");
  EXPECT_NE(r.err.find("time limit of 1s"), std::string::npos) << r.err;
  pid_t dosbox = 0, child = 0;
  started_pids(marker(), child_file, dosbox, child);
  ASSERT_GT(dosbox, 0);
  ASSERT_GT(child, 0);
  EXPECT_FALSE(process_exists(dosbox));
  EXPECT_FALSE(process_exists(child));
  EXPECT_TRUE(scratch_.left_in_tmp().empty());
}

TEST_F(KeyrunOptions, EndsDosboxAndRemovesItsFolderWhenStopped) {
  std::string child_file = scratch_.path() + "/child";
  fake_dosbox("sleep 600 &\necho $! >'" + child_file + "'\nwait");
  for (int signal_number : {SIGTERM, SIGINT}) {
    // Both files go before each round; the loop below would otherwise see the last round's pid and
    // send the signal too early.
    unlink(marker().c_str());
    unlink(child_file.c_str());
    double started = monotonic_seconds();
    pid_t pid = start_keyrun(scratch_, scratch_.path(), {"--screen", "screen.txt", "s.txt", "SETUP"},
                             bin_ + ":/usr/bin:/bin");
    // Waits up to 30 seconds (3000 times 10 ms) for text, not just for the file, as the shell
    // creates it empty before echo writes. It is written last, so the marker and the sleep are
    // there by then.
    for (int i = 0; i < 3000 && read_text(child_file).empty(); ++i) usleep(10000);
    ASSERT_FALSE(read_text(child_file).empty()) << "the stand-in never started";
    kill(pid, signal_number);
    KeyrunRun r = finish_keyrun(scratch_, pid, started);
    // keyrun has to die of the signal itself, not exit with a code, so that its caller can tell it
    // was stopped.
    EXPECT_EQ(r.signal, signal_number) << r.err;
    pid_t dosbox = 0, child = 0;
    started_pids(marker(), child_file, dosbox, child);
    EXPECT_FALSE(process_exists(dosbox));
    EXPECT_FALSE(process_exists(child));
    EXPECT_TRUE(scratch_.left_in_tmp().empty()) << signal_number;
    EXPECT_EQ(read_text(scratch_.path() + "/screen.txt"),
              "(no screen: keyrun was stopped by signal " + std::to_string(signal_number) + ")\n");
  }
}

// What keyrun makes of the files DOSBox leaves on its drive: a stand-in
// writes them as the batch file would have.
struct LeftRow {
  const char* name;
  const char* shell;  // lines that write the files into "$drive"
  int exit_code;
  const char* err;     // the end of standard error
  const char* screen;  // the screen file
};

TEST_F(KeyrunOptions, ReadsWhatTheBatchFileLeftOnItsDrive) {
  // The program's code in RC.TXT counts only when the keys went well: 9 passes through with 0 keys
  // left, 27 becomes 4 after a failed wait, and even 0 becomes 1 when there is no state to read.
  // Keys read are the script's 8 less those left. In the screen row the trailing spaces are
  // dropped and the byte \202 comes out as UTF-8.
  const LeftRow rows[] = {
      {"KEYSPOOL did not load", "printf 'M.DAT does not fit\\r\\n' >\"$drive/LOAD.TXT\"", 1,
       "keyrun: KEYSPOOL did not load the macro: M.DAT does not fit\n",
       "(no screen: KEYSPOOL did not load the macro)\n"},
      {"every key read",
       "printf '9 \\r\\n' >\"$drive/RC.TXT\"; printf '0 \\r\\n' >\"$drive/SPOOLRC.TXT\"\n"
       "printf 'KEYSPOOL is resident, 0 keys left.\\r\\n' >\"$drive/STATUS.TXT\"\n"
       "printf '\\003\\003\\002Hi \\202  ' >\"$drive/SCREEN.BIN\"",
       9, "keyrun: SETUP ended with exit code 9; 8 of 8 keys read\n", "Hi\n\xC3\xA9\n"},
      {"a wait ran out",
       "printf '27 \\r\\n' >\"$drive/RC.TXT\"; printf '4 \\r\\n' >\"$drive/SPOOLRC.TXT\"\n"
       "printf 'KEYSPOOL is resident, feeding stopped: \"Dir\" did not show before key 1, 8 keys left.\\r\\n' "
       ">\"$drive/STATUS.TXT\"",
       4,
       "keyrun: the wait for \"Dir\" before key 1 ran out\n"
       "keyrun: SETUP ended with exit code 27; 0 of 8 keys read; waiting for \"Dir\" before key 1\n",
       "(no screen: SCRDUMP could not read it)\n"},
      {"no state", "printf '0 \\r\\n' >\"$drive/RC.TXT\"", 1,
       "keyrun: SETUP ended with exit code 0; KEYSPOOL's state could not be read\n",
       "(no screen: SCRDUMP could not read it)\n"},
  };
  for (const LeftRow& row : rows) {
    // Sets $drive for the row's shell lines, which can't know the folder beforehand as keyrun
    // makes a new one for each run.
    fake_dosbox(std::string("drive=$(sed -n 's/^mount X \"\\(.*\\)\" >NUL$/\\1/p' \"$2\")\n") + row.shell);
    KeyrunRun r = run({"--screen", "screen.txt", "s.txt", "SETUP"});
    EXPECT_EQ(r.exit_code, row.exit_code) << row.name << ": " << r.err;
    std::string end = row.err;
    // The size is compared first because the subtraction would wrap around if standard error were
    // shorter than the expected end.
    EXPECT_TRUE(r.err.size() >= end.size() && r.err.compare(r.err.size() - end.size(), end.size(), end) == 0)
        << row.name << ": " << r.err;
    EXPECT_EQ(read_text(scratch_.path() + "/screen.txt"), row.screen) << row.name;
    EXPECT_TRUE(scratch_.left_in_tmp().empty()) << row.name;
  }
}

}  // namespace
