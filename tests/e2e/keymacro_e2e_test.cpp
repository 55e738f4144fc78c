// KEYMACRO.COM in DOSBox: a macro written from a batch file that KEYFEED
// plays into the shell, refusals that leave the disk alone, and files,
// listings and messages that match the simulated PC's byte for byte.
#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>

#include <set>

#include "keymacro/keymacro.h"
#include "keymacro/keymacro_tail_main.h"
#include "sim/sim_pc.h"
#include "tests/e2e/dosbox_bench.h"
#include "tests/expectations/keymacro_cases.h"

namespace {

class KeymacroInDosbox : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string missing = DosBench::missing_tools(false);
    if (!missing.empty()) GTEST_SKIP() << missing;
  }
};

std::set<std::string> files_on(const DosBench& bench) {
  std::set<std::string> names;
  DIR* dir = opendir(bench.drive().c_str());
  if (dir == nullptr) return names;
  while (dirent* entry = readdir(dir))
    if (entry->d_name[0] != '.') names.insert(entry->d_name);
  closedir(dir);
  return names;
}

// Batch lines that run a command and leave FILE behind when its exit code
// is 1 or more. DOSBox opens a redirection before it tests an IF, so the
// exit code is told apart with a jump.
std::vector<std::string> noting_failure(const std::string& command, const std::string& file, int n) {
  std::string label = std::to_string(n);
  return {command, "if errorlevel 1 goto failed" + label, "goto next" + label, ":failed" + label,
          "echo failed>" + file, ":next" + label};
}

// What the simulated PC's KEYMACRO.COM leaves for a command tail: the exit
// code, standard output and standard error, and the file the tail names.
struct SimulatedRun {
  int exit_code;
  std::string out;
  std::string err;
  std::string file;
  bool file_exists;
};

SimulatedRun simulated(const std::string& tail, const std::string& name, const std::string& existing = "",
                       bool exists = false) {
  sim_reset();
  if (exists) sim_add_file(name, existing);
  sim_set_command_tail(tail);
  SimulatedRun run;
  run.exit_code = keymacro_tail_main();
  run.out = sim.stdout_bytes;
  run.err = sim.stderr_bytes;
  run.file_exists = sim_has_file(name);
  run.file = run.file_exists ? sim_file_bytes(name) : "";
  return run;
}

// The batch file writes a macro with KEYMACRO and plays it with KEYFEED;
// the shell started next reads "dir" and Enter as if typed and lists the
// drive. The exit that ends that shell is typed by KEYPLAY once the shell
// asks for more.
TEST(KeymacroShellInDosbox, ABatchFileWritesAMacroThatTheShellRuns) {
  std::string missing = DosBench::missing_tools(false);
  if (!missing.empty()) GTEST_SKIP() << missing;
  DosBench bench;
  bench.put("PLAY.KEY", key_script(text_keys("exit\r")));
  ASSERT_EQ(bench.run({"KEYPLAY", "KEYMACRO M.DAT \"dir\" Enter", "KEYFEED M.DAT", "COMMAND >DIR.TXT", "KEYREAD"}),
            0);
  EXPECT_EQ(bench.get("M.DAT"), "d`i`r`\r`");
  std::string listing = bench.get("DIR.TXT");
  EXPECT_NE(listing.find("KEYMACRO COM"), std::string::npos) << listing;
  EXPECT_NE(listing.find("M        DAT"), std::string::npos) << listing;
  EXPECT_EQ(bench.get("KEYS.BIN"), "");
}

// Each refused command ends with exit code 1 and its message on the screen
// (standard error, which a redirection does not take); the macro file that
// was there is unchanged, no file is made and nothing is listed.
TEST_F(KeymacroInDosbox, ARefusedKeyListLeavesAnExistingFileUnchanged) {
  DosBench bench;
  bench.put("M.DAT", "old`");
  // A listing of a name KEYFEED can not play is refused although the
  // file is there.
  ASSERT_EQ(mkdir((bench.drive() + "/SUB").c_str(), 0755), 0);
  bench.put("SUB/M.DAT", "a`b`");
  const std::vector<std::string> tails = {
      "M.DAT Enter Bogus",
      "M.DAT \"a`b\"",
      "M.DAT a b c d e f g h i j k l m n o p",
      "M.DAT Ctrl+F3",
      "SUB/M.DAT a",
      "A\\BBBBBBBB\\CCCCCCCC\\DDDDDDDD\\EEEEEEEE\\FFFFFFFF\\GGGGGGGG\\HHHHHHHH\\M.DAT a",
      "*.DAT a",
      "M.DAT code:00",
      "SUB/M.DAT",
      "A\\BBBBBBBB\\CCCCCCCC\\DDDDDDDD\\EEEEEEEE\\FFFFFFFF\\GGGGGGGG\\HHHHHHHH\\M.DAT",
      "*.DAT",
      "/S M.DAT a",
      "M.DAT \"" + std::string(60, 'k') + "\"",
  };
  std::vector<std::string> commands;
  for (size_t i = 0; i < tails.size(); ++i) {
    std::vector<std::string> lines =
        noting_failure("KEYMACRO " + tails[i] + " >OUT" + std::to_string(i) + ".TXT", "R" + std::to_string(i) + ".TXT",
                       static_cast<int>(i));
    commands.insert(commands.end(), lines.begin(), lines.end());
  }
  commands.push_back("cls");
  for (size_t i = 0; i < tails.size(); ++i) commands.push_back("KEYMACRO " + tails[i]);
  commands.push_back("VIDDUMP");
  std::set<std::string> before = files_on(bench);
  ASSERT_EQ(bench.run(commands), 0);
  EXPECT_EQ(bench.get("M.DAT"), "old`");
  VideoImage video(bench.get("VID.BIN"));
  ASSERT_TRUE(video.complete());
  std::set<std::string> expected = before;
  expected.insert({"RUN.BAT", "VID.BIN"});
  // The screen's rows one after another: a message longer than a row goes
  // on in the next.
  std::string screen;
  for (int row = 1; row <= 25; ++row) screen += video.row(0, row);
  size_t shown_up_to = 0;
  for (size_t i = 0; i < tails.size(); ++i) {
    SCOPED_TRACE(tails[i]);
    std::string n = std::to_string(i);
    EXPECT_TRUE(bench.exists("R" + n + ".TXT"));
    EXPECT_EQ(bench.get("OUT" + n + ".TXT"), "");
    expected.insert({"R" + n + ".TXT", "OUT" + n + ".TXT"});
    SimulatedRun sim_run = simulated(tails[i], "M.DAT", "old`", true);
    EXPECT_EQ(sim_run.exit_code, 1);
    std::string message = sim_run.err.substr(0, sim_run.err.size() - 2);
    size_t at = screen.find(message, shown_up_to);
    EXPECT_NE(at, std::string::npos) << message;
    if (at != std::string::npos) shown_up_to = at + message.size();
  }
  EXPECT_EQ(files_on(bench), expected);
}

// The same command tails on both machines: the files written (every name,
// texts, codes, lower case), the listings and the usage on standard output
// are the simulated PC's, byte for byte.
TEST_F(KeymacroInDosbox, WritesAndListsWhatTheSimulatedPcDoes) {
  DosBench bench;
  std::vector<std::string> write_tails = {
      "W.DAT \"cd \\src\" Enter",
      "W.DAT \"\"",
      "W.DAT code:7e scan:3B code:01 scan:00 \" \" code:22",
      "W.DAT enter esc tab backspace space shift+tab f11 f12 ctrl+pgup alt+0",
      "W.DAT \"a b\" c \"d\"",
  };
  std::string chunk;
  int keys = 0;
  std::vector<NamedKey> names = named_keys();
  names.insert(names.end(), other_key_names().begin(), other_key_names().end());
  for (const NamedKey& k : names) {
    if (k.name == "Ctrl+F3") continue;
    if (chunk.size() + k.name.size() > 110 || keys == 15) {
      write_tails.push_back("W.DAT" + chunk);
      chunk.clear();
      keys = 0;
    }
    chunk += " " + k.name;
    ++keys;
  }
  write_tails.push_back("W.DAT" + chunk);

  std::vector<MacroFile> listed = listing_cases();
  std::vector<std::string> commands;
  for (size_t i = 0; i < write_tails.size(); ++i) {
    std::string tail = write_tails[i];
    tail.replace(0, 1, "W" + std::to_string(i));
    ASSERT_LE(tail.size(), 126u) << tail;
    commands.push_back("KEYMACRO " + tail + " >WO" + std::to_string(i) + ".TXT");
  }
  for (size_t i = 0; i < listed.size(); ++i) {
    bench.put("L" + std::to_string(i) + ".DAT", listed[i].bytes);
    commands.push_back("KEYMACRO L" + std::to_string(i) + ".DAT >LO" + std::to_string(i) + ".TXT");
  }
  commands.push_back("KEYMACRO ? >USAGE.TXT");
  commands.push_back("KEYMACRO >NOARGS.TXT");
  std::vector<std::string> missing = noting_failure("KEYMACRO NONE.DAT >NONE.TXT", "NONE.ERR", 0);
  commands.insert(commands.end(), missing.begin(), missing.end());
  ASSERT_EQ(bench.run(commands), 0);

  for (size_t i = 0; i < write_tails.size(); ++i) {
    std::string tail = write_tails[i];
    tail.replace(0, 1, "W" + std::to_string(i));
    std::string name = "W" + std::to_string(i) + ".DAT";
    SCOPED_TRACE(tail);
    SimulatedRun expected = simulated(tail, name);
    ASSERT_EQ(expected.exit_code, 0) << expected.err;
    ASSERT_TRUE(bench.exists(name));
    EXPECT_EQ(bench.get(name), expected.file);
    EXPECT_EQ(bench.get("WO" + std::to_string(i) + ".TXT"), expected.out);
  }
  for (size_t i = 0; i < listed.size(); ++i) {
    SCOPED_TRACE(listed[i].label);
    std::string name = "L" + std::to_string(i) + ".DAT";
    SimulatedRun expected = simulated(name, name, listed[i].bytes, true);
    EXPECT_EQ(bench.get("LO" + std::to_string(i) + ".TXT"), expected.out);
    EXPECT_EQ(bench.get(name), listed[i].bytes);
  }
  SimulatedRun usage = simulated("?", "NONE");
  EXPECT_EQ(bench.get("USAGE.TXT"), usage.out);
  EXPECT_EQ(bench.get("NOARGS.TXT"), usage.out);
  EXPECT_EQ(bench.get("NONE.TXT"), "");
  EXPECT_TRUE(bench.exists("NONE.ERR"));
  EXPECT_FALSE(bench.exists("NONE.DAT"));
}

// Each script of the shared table, read by KEYMACRO.COM: the file it
// writes is the simulated PC's, and a refused one leaves M.DAT as it was,
// ends with exit code 1 and shows the simulated PC's message.
TEST_F(KeymacroInDosbox, ScriptsWriteWhatTheSimulatedPcWrites) {
  DosBench bench;
  const std::vector<ScriptCase> cases = script_cases();
  std::vector<std::string> commands, faults;
  std::vector<SimulatedRun> expected;
  for (size_t i = 0; i < cases.size(); ++i) {
    std::string n = std::to_string(i);
    // Each row's own script and macro file.
    std::string keys = cases[i].keys;
    size_t at = keys.find("@S.TXT");
    if (at != std::string::npos) keys.replace(at + 1, 1, "S" + n);
    std::string script = "S" + n + ".TXT";
    std::string tail = "M" + n + ".DAT " + keys;
    bench.put(script, cases[i].script);
    bench.put("M" + n + ".DAT", "old`");
    std::vector<std::string> lines = noting_failure("KEYMACRO " + tail + " >OUT" + n + ".TXT", "R" + n + ".TXT",
                                                    static_cast<int>(i));
    commands.insert(commands.end(), lines.begin(), lines.end());
    if (!cases[i].fault.empty()) faults.push_back("KEYMACRO " + tail);
    sim_reset();
    sim_add_file(script, cases[i].script);
    sim_add_file("M" + n + ".DAT", "old`");
    sim_set_command_tail(tail);
    SimulatedRun run;
    run.exit_code = keymacro_tail_main();
    run.out = sim.stdout_bytes;
    run.err = sim.stderr_bytes;
    run.file = sim_file_bytes("M" + n + ".DAT");
    expected.push_back(run);
  }
  commands.push_back("cls");
  commands.insert(commands.end(), faults.begin(), faults.end());
  commands.push_back("VIDDUMP");
  ASSERT_EQ(bench.run(commands), 0);
  VideoImage video(bench.get("VID.BIN"));
  ASSERT_TRUE(video.complete());
  std::string screen;
  for (int row = 1; row <= 25; ++row) screen += video.row(0, row);
  size_t shown_up_to = 0;
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].label);
    std::string n = std::to_string(i);
    EXPECT_EQ(expected[i].exit_code, cases[i].fault.empty() ? 0 : 1);
    EXPECT_EQ(bench.exists("R" + n + ".TXT"), expected[i].exit_code == 1);
    EXPECT_EQ(bench.get("M" + n + ".DAT"), expected[i].file);
    // A file written is said in one line, as on the simulated PC; a refusal
    // says nothing there.
    EXPECT_EQ(bench.get("OUT" + n + ".TXT"), expected[i].out);
    EXPECT_EQ(expected[i].out.empty(), expected[i].exit_code != 0);
    if (expected[i].exit_code == 0) continue;
    std::string message = expected[i].err.substr(0, expected[i].err.size() - 2);
    size_t at = screen.find(message, shown_up_to);
    EXPECT_NE(at, std::string::npos) << message;
    if (at != std::string::npos) shown_up_to = at + message.size();
  }
}

}  // namespace

namespace {

// A full host disk as drive D:: a small tmpfs that DOSBox mounts. DOSBox's
// write gets ENOSPC from the host and still says every byte went out, and
// its close succeeds: only the read-back shows the new file short. KEYMACRO
// and KEYTAPER refuse, exit code 1, and the old macro stays.
class FullHostDiskInDosbox : public KeymacroInDosbox {
 protected:
  void SetUp() override {
    KeymacroInDosbox::SetUp();
    if (IsSkipped()) return;
    char pattern[] = "/tmp/keyfeed-full-disk.XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    disk_ = pattern;
    std::string mount_it = "mount -t tmpfs -o size=64k tmpfs '" + disk_ + "' 2>/dev/null";
    if (system(mount_it.c_str()) != 0) {
      rmdir(disk_.c_str());
      disk_.clear();
      GTEST_SKIP() << "a small tmpfs can not be mounted here (needs root): the full host disk is not tried";
    }
    write_file(disk_ + "/M.DAT", "o`l`d`");
    // Fill every free block: the filler grows until the host says the disk is full.
    std::string fill = "dd if=/dev/zero of='" + disk_ + "/FILL.BIN' bs=512 2>/dev/null; sync";
    if (system(fill.c_str()) != 0) {}
  }
  void TearDown() override {
    if (disk_.empty()) return;
    std::string unmount = "umount '" + disk_ + "'";
    if (system(unmount.c_str()) != 0) ADD_FAILURE() << "could not unmount " << disk_;
    rmdir(disk_.c_str());
  }
  static void write_file(const std::string& path, const std::string& bytes) {
    FILE* f = fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    fwrite(bytes.data(), 1, bytes.size(), f);
    fclose(f);
  }
  std::string read_file(const std::string& name) const {
    std::string bytes;
    FILE* f = fopen((disk_ + "/" + name).c_str(), "rb");
    if (f == nullptr) return "(missing)";
    for (int c; (c = fgetc(f)) != EOF;) bytes += static_cast<char>(c);
    fclose(f);
    return bytes;
  }
  std::set<std::string> names() const {
    std::set<std::string> found;
    DIR* dir = opendir(disk_.c_str());
    while (dirent* entry = dir ? readdir(dir) : nullptr)
      if (entry->d_name[0] != '.') found.insert(entry->d_name);
    if (dir) closedir(dir);
    return found;
  }
  std::string disk_;
};

TEST_F(FullHostDiskInDosbox, KeymacroRefusesAndKeepsTheOldMacro) {
  DosBench bench;
  std::vector<std::string> commands = {"mount d \"" + disk_ + "\""};
  for (const std::string& line : noting_failure("KEYMACRO D:M.DAT \"dir\" Enter > C:\\OUT.TXT", "C:\\FAILED.TXT", 1))
    commands.push_back(line);
  ASSERT_EQ(bench.run(commands), 0);
  EXPECT_TRUE(bench.exists("FAILED.TXT"));
  EXPECT_EQ(read_file("M.DAT"), "o`l`d`");
  EXPECT_EQ(names(), (std::set<std::string>{"M.DAT", "FILL.BIN"}));
}

}  // namespace

namespace {

// A 1.44 MB floppy image with no cluster free, as drive A:. DOSBox would
// write a new file there over the root directory's sectors (start cluster
// 0) and read the same wrong place back; KEYMACRO asks the drive's free
// space first and refuses, exit code 1: the image holds the old macro and
// checks clean.
TEST_F(KeymacroInDosbox, AFullFloppyImageIsRefusedBeforeAnythingIsWritten) {
  for (const char* tool : {"mkfs.fat", "mcopy", "fsck.fat"})
    if (!tool_installed(tool)) GTEST_SKIP() << tool << " is not installed";
  DosBench bench;
  const std::string image = bench.drive() + "/FULL.IMA";
  const std::string old_macro = bench.drive() + "/OLD.BIN";
  const std::string filler = bench.drive() + "/FILL.BIN";
  bench.put("OLD.BIN", "o`l`d`");
  // 2,847 clusters of 512 bytes: M.DAT takes one, the filler the rest.
  bench.put("FILL.BIN", std::string(2846 * 512, '\0'));
  std::string make = "mkfs.fat -C '" + image + "' 1440 >/dev/null && mcopy -i '" + image + "' '" + old_macro +
                     "' ::M.DAT && mcopy -i '" + image + "' '" + filler + "' ::FILL.BIN";
  ASSERT_EQ(system(make.c_str()), 0);
  unlink(filler.c_str());
  unlink(old_macro.c_str());
  std::vector<std::string> commands = {"imgmount a FULL.IMA -t floppy"};
  for (const std::string& line : noting_failure("KEYMACRO A:M.DAT \"new\" Enter > OUT.TXT", "FAILED.TXT", 1))
    commands.push_back(line);
  commands.push_back("imgmount -u a");
  ASSERT_EQ(bench.run(commands), 0);
  EXPECT_TRUE(bench.exists("FAILED.TXT"));
  std::string read_back = bench.drive() + "/BACK.BIN";
  std::string get = "mcopy -n -i '" + image + "' ::M.DAT '" + read_back + "'";
  ASSERT_EQ(system(get.c_str()), 0);
  EXPECT_EQ(bench.get("BACK.BIN"), "o`l`d`");
  std::string listing = bench.drive() + "/DIR.TXT";
  std::string list = "mdir -b -i '" + image + "' :: >'" + listing + "'";
  ASSERT_EQ(system(list.c_str()), 0);
  EXPECT_EQ(bench.get("DIR.TXT"), "::/M.DAT\n::/FILL.BIN\n");
  std::string check = "fsck.fat -n '" + image + "' >/dev/null";
  EXPECT_EQ(system(check.c_str()), 0);
}

}  // namespace
