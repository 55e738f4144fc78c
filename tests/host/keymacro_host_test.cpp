// The host's keymacro, run as a program with exact argument vectors in a
// scratch directory: host paths of any form, shell-quoted texts, LF line
// ends, and files and listings that match KEYMACRO.COM's on the simulated PC.
#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <iconv.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <set>
#include <sstream>

#include "composer/composer.h"
#include "platform/sim/sim_pc.h"
#include "tests/expectations/host_files.h"
#include "tests/expectations/keymacro_cases.h"

extern char** environ;

namespace {

struct HostRun {
  int exit_code;
  std::string out;
  std::string err;
};


class KeymacroOnTheHost : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/keymacro-host.XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
  }
  void TearDown() override {
    std::string command = "rm -rf '" + dir_ + "'";
    if (system(command.c_str()) != 0) ADD_FAILURE() << "could not remove " << dir_;
  }

  // Runs keymacro in the scratch directory with exactly these arguments.
  HostRun run(const std::vector<std::string>& args) {
    std::vector<char*> argv = {const_cast<char*>(KEYMACRO_HOST_PROGRAM)};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::string out = dir_ + "/.out", err = dir_ + "/.err";
    std::string cwd = dir_;
    pid_t pid = fork();
    if (pid == 0) {
      if (chdir(cwd.c_str()) != 0) _exit(126);
      int o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      int e = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (o < 0 || e < 0 || dup2(o, 1) < 0 || dup2(e, 2) < 0) _exit(126);
      execve(argv[0], argv.data(), environ);
      _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    HostRun r = {WIFEXITED(status) ? WEXITSTATUS(status) : -1, read_whole(out), read_whole(err)};
    unlink(out.c_str());
    unlink(err.c_str());
    return r;
  }

  std::string path(const std::string& name) const { return dir_ + "/" + name; }

  std::set<std::string> files() const {
    std::set<std::string> names;
    DIR* d = opendir(dir_.c_str());
    while (dirent* entry = readdir(d))
      if (entry->d_name[0] != '.') names.insert(entry->d_name);
    closedir(d);
    return names;
  }

  std::string dir_;
};

// The same key arguments given to KEYMACRO.COM's front end on the simulated
// PC, with a DOS name: the file it writes and its messages.
struct SimulatedRun {
  int exit_code;
  std::string file;
  std::string out;
  std::string err;
};

SimulatedRun simulated(const std::string& name, const std::vector<std::string>& args, const std::string& existing = "",
                       bool exists = false) {
  sim_reset();
  if (exists) sim_add_file(name, existing);
  std::vector<std::string> all = {name};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<ByteView> items;
  for (const std::string& a : all)
    items.push_back(ByteView{reinterpret_cast<const uint8_t*>(a.c_str()), static_cast<uint16_t>(a.size())});
  int code = keymacro_main(ArgList{items.data(), static_cast<uint16_t>(items.size())});
  return {code, sim_has_file(name) ? sim_file_bytes(name) : "", sim.stdout_bytes, sim.stderr_bytes};
}

std::string with_lf(std::string s) {
  for (size_t at; (at = s.find("\r\n")) != std::string::npos;) s.erase(at, 1);
  return s;
}

TEST_F(KeymacroOnTheHost, WritesTheFileKeymacroComWritesForTheSameKeys) {
  const std::vector<std::vector<std::string>> lists = {
      {"\"cd \\src\"", "Enter"},
      {"\"\""},
      {"enter", "ESC", "Tab", "backspace", "Space", "Shift+Tab", "F1", "f10", "Alt+F10", "ctrl+pgup", "Alt+0"},
      {"code:7e", "scan:3B", "code:01", "scan:00", "\"", "code:22"},
      {"\"a b\"", "c", "\"d\""},
      {"F11", "scan:FF"},
      {"return", "ESCAPE", "BkSp", "PageUp", "pagedown", "Insert", "Delete"},
  };
  for (const std::vector<std::string>& keys : lists) {
    std::vector<std::string> args = {"k.dat"};
    args.insert(args.end(), keys.begin(), keys.end());
    SCOPED_TRACE(args[1]);
    HostRun host = run(args);
    SimulatedRun expected = simulated("K.DAT", keys);
    EXPECT_EQ(host.exit_code, 0) << host.err;
    EXPECT_EQ(read_whole(path("k.dat")), expected.file);
    EXPECT_EQ(host.err, with_lf(expected.err));
    EXPECT_EQ(host.out, "");
  }
}

// A host path is the caller's business: slashes, blanks, wildcards and
// lengths KEYFEED could not take on DOS are all written.
TEST_F(KeymacroOnTheHost, TakesAnyHostPath) {
  ASSERT_EQ(mkdir(path("sub").c_str(), 0755), 0);
  std::string long_name(120, 'n');
  for (const std::string& name : {std::string("sub/m.dat"), path("sub/abs.dat"), std::string("a b.dat"),
                                  std::string("*.dat"), std::string("?"), long_name}) {
    HostRun host = run({name, "a"});
    EXPECT_EQ(host.exit_code, 0) << name << ": " << host.err;
    EXPECT_EQ(read_whole(name[0] == '/' ? name : path(name)), "a`") << name;
  }
}

// From a Unix shell the quotes of a text are quoted themselves: an
// argument that holds a blank but no quotes is no key.
TEST_F(KeymacroOnTheHost, RefusesWithOneLineAndTouchesNoFile) {
  write_whole(path("m.dat"), "old`");
  const struct {
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {{"m.dat", "cd \\src"}, "cd \\src: unknown key, see KEYMACRO ?\n"},
      {{"m.dat", "Enter", "Bogus"}, "Bogus: unknown key, see KEYMACRO ?\n"},
      {{"m.dat", "\"a`b\""}, "\"a`b\": 60h, the backquote, would end the macro\n"},
      {{"m.dat", "Ctrl+F3"}, "Ctrl+F3: 60h, the backquote, would end the macro\n"},
      {{"m.dat", "\"abcdefghijklmnop\""}, "\"abcdefghijklmnop\": more than 15 keys\n"},
      {{"new.dat", "x", "bogus"}, "bogus: unknown key, see KEYMACRO ?\n"},
      {{"m.dat", "code:00"}, "code:00: KEYFEED plays 00h as scan:00\n"},
      {{"m.dat", "\u20AC"}, "\u20AC: U+20AC is not in DOS code page 437\n"},
      {{"m.dat", "\"caf\u00E9 \u263A\""}, "\"caf\u00E9 \u263A\": U+263A is not in DOS code page 437\n"},
      {{"m.dat", "\"\u0085\""}, "\"\u0085\": U+0085 is not in DOS code page 437\n"},
      {{"m.dat", "\"\U0001F600\""}, "\"\U0001F600\": U+1F600 is not in DOS code page 437\n"},
      {{"m.dat", "\"caf\xE9\""}, "\"caf\xE9\": byte E9h is no UTF-8 character\n"},
      {{"m.dat", "\xE9"}, "\xE9: byte E9h is no UTF-8 character\n"},
      {{"m.dat", "\"\xC3\""}, "\"\xC3\": byte C3h is no UTF-8 character\n"},  // cut short
      {{"m.dat", "\"\xC0\xAF\""}, "\"\xC0\xAF\": byte C0h is no UTF-8 character\n"},  // overlong
      {{"m.dat", "\"\xED\xA0\x80\""}, "\"\xED\xA0\x80\": byte EDh is no UTF-8 character\n"},  // surrogate
      {{"m.dat", "\"\xF4\x90\x80\x80\""}, "\"\xF4\x90\x80\x80\": byte F4h is no UTF-8 character\n"},
      {{"", "a"}, "keymacro: argument 1 is empty\n"},
      {{"m.dat", "a", ""}, "keymacro: argument 3 is empty\n"},
      {{""}, "keymacro: argument 1 is empty\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    HostRun host = run(c.args);
    EXPECT_EQ(host.exit_code, 1);
    EXPECT_EQ(host.err, c.message);
    EXPECT_EQ(host.out, "");
    EXPECT_EQ(read_whole(path("m.dat")), "old`");
    EXPECT_EQ(files(), (std::set<std::string>{"m.dat"}));
  }
}

// A text in UTF-8 is one key per character, the character's byte in DOS
// code page 437 (as iconv converts it); so is an argument of one character.
TEST_F(KeymacroOnTheHost, ReadsUtf8TextsAsCodePage437) {
  iconv_t to_utf8 = iconv_open("UTF-8", "CP437");
  ASSERT_NE(to_utf8, reinterpret_cast<iconv_t>(-1));
  std::vector<std::pair<std::string, std::string>> texts;  // UTF-8, the bytes it stands for
  for (int byte = 0x80; byte <= 0xFF; ++byte) {
    if (texts.empty() || texts.back().second.size() == 15) texts.push_back({"", ""});
    char in[1] = {static_cast<char>(byte)};
    char out[8];
    char* in_at = in;
    char* out_at = out;
    size_t in_left = 1, out_left = sizeof out;
    ASSERT_NE(iconv(to_utf8, &in_at, &in_left, &out_at, &out_left), static_cast<size_t>(-1)) << byte;
    texts.back().first += std::string(out, out_at);
    texts.back().second += static_cast<char>(byte);
  }
  iconv_close(to_utf8);
  for (const auto& text : texts) {
    SCOPED_TRACE(text.first);
    HostRun host = run({"u.dat", "\"" + text.first + "\""});
    EXPECT_EQ(host.exit_code, 0) << host.err;
    EXPECT_EQ(host.err, "");
    std::string expected;
    for (char c : text.second) expected += std::string(1, c) + "`";
    EXPECT_EQ(read_whole(path("u.dat")), expected);
  }
  HostRun host = run({"u.dat", "\"d\u00E9j\u00E0 vu\"", "\u00E9", "\u2591", "Enter"});
  EXPECT_EQ(host.exit_code, 0) << host.err;
  EXPECT_EQ(read_whole(path("u.dat")), "d`\x82`j`\x85` `v`u`\x82`\xB0`\r`");
}

TEST_F(KeymacroOnTheHost, ListsWhatKeymacroComListsWithLfLineEnds) {
  for (const MacroFile& f : listing_cases()) {
    SCOPED_TRACE(f.label);
    write_whole(path("l.dat"), f.bytes);
    HostRun host = run({"l.dat"});
    SimulatedRun expected = simulated("L.DAT", {}, f.bytes, true);
    EXPECT_EQ(host.exit_code, 0) << host.err;
    EXPECT_EQ(host.out, with_lf(expected.out));
    EXPECT_EQ(host.out.find('\r'), std::string::npos);
    EXPECT_EQ(read_whole(path("l.dat")), f.bytes);
  }
}

TEST_F(KeymacroOnTheHost, ReportsWhatItCanNotReadOrWrite) {
  ASSERT_EQ(mkdir(path("dir").c_str(), 0755), 0);
  write_whole(path("plain"), "x");
  const struct {
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {{"none.dat"}, "none.dat: can not be read\n"},
      {{"dir"}, "dir: can not be read\n"},
      {{"dir", "a"}, "dir: could not be written\n"},
      {{"nodir/m.dat", "a"}, "nodir/m.dat: could not be written\n"},
      {{"plain/m.dat", "a"}, "plain/m.dat: could not be written\n"},
  };
  for (const auto& c : cases) {
    HostRun host = run(c.args);
    EXPECT_EQ(host.exit_code, 1) << c.message;
    EXPECT_EQ(host.err, c.message);
    EXPECT_EQ(host.out, "");
  }
  EXPECT_EQ(files(), (std::set<std::string>{"dir", "plain"}));
}

TEST_F(KeymacroOnTheHost, UsageAndArgumentsBeyondSixteenBits) {
  sim_reset();
  keymacro_main(ArgList{nullptr, 0});
  std::string usage = with_lf(sim.stdout_bytes);
  for (const std::vector<std::string>& args : {std::vector<std::string>{}, {"?"}, {"/?"}, {"--help"}}) {
    HostRun host = run(args);
    EXPECT_EQ(host.exit_code, 0);
    EXPECT_EQ(host.out, usage);
    EXPECT_EQ(host.err, "");
  }
  HostRun host = run({"m.dat", std::string(70000, 'k')});
  EXPECT_EQ(host.exit_code, 1);
  EXPECT_EQ(host.err, "keymacro: argument 2 is longer than 65535 bytes\n");
  EXPECT_TRUE(files().empty());
}

}  // namespace
