// The host's keymacro, run as a program with exact argument vectors in a
// scratch directory: host paths of any form, shell-quoted texts, LF line
// ends, and files and listings that match KEYMACRO.COM's on the simulated PC.
#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <iconv.h>
#include <signal.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <grp.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <errno.h>
#include <string.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>

#include "keymacro/keymacro.h"
#include "keymacro/keymacro_tail_main.h"
#include "sim/sim_pc.h"
#include "tests/expectations/host_files.h"
#include "tests/expectations/keymacro_cases.h"
#include "tests/expectations/keymacro_words.h"

extern char** environ;

namespace {

const std::string kPast15 = "more than 15 keys; KEYMACRO FILE /S KEY... takes up to 2000\n";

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

  // Runs keymacro in the scratch directory with exactly these arguments;
  // with no_file_growth, as under "ulimit -f 0" with SIGXFSZ ignored, so
  // that every write to a file fails.
  // in_child runs in the child just before it starts the program (same
  // process ID); prefix goes before the program (strace and its options).
  HostRun run(const std::vector<std::string>& args, bool no_file_growth = false,
              const std::function<void()>& in_child = nullptr, const std::vector<std::string>& prefix = {}) {
    std::vector<char*> argv;
    for (const std::string& p : prefix) argv.push_back(const_cast<char*>(p.c_str()));
    argv.push_back(const_cast<char*>(program_.c_str()));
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
      if (no_file_growth) {
        struct rlimit none = {0, 0};
        signal(SIGXFSZ, SIG_IGN);
        if (setrlimit(RLIMIT_FSIZE, &none) != 0) _exit(126);
      }
      if (in_child) in_child();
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

  // Every entry, hidden ones too, but the two files run() captures into.
  std::set<std::string> entries() const {
    std::set<std::string> names;
    DIR* d = opendir(dir_.c_str());
    while (dirent* entry = readdir(d)) {
      std::string name = entry->d_name;
      if (name != "." && name != ".." && name != ".out" && name != ".err") names.insert(name);
    }
    closedir(d);
    return names;
  }

  std::string link_target(const std::string& name) const {
    char to[4096];
    ssize_t n = readlink(path(name).c_str(), to, sizeof to);
    return n < 0 ? "" : std::string(to, static_cast<size_t>(n));
  }

  std::set<std::string> files() const {
    std::set<std::string> names;
    DIR* d = opendir(dir_.c_str());
    while (dirent* entry = readdir(d))
      if (entry->d_name[0] != '.') names.insert(entry->d_name);
    closedir(d);
    return names;
  }

  std::string dir_;
  // The program run: the one built, or a copy that another user can reach.
  std::string program_ = KEYMACRO_HOST_PROGRAM;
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

// The system's reason for an errno, as the messages end with it.
std::string reason(int error) { return std::string(strerror(error)) + "\n"; }

std::string with_lf(std::string s) {
  for (size_t at; (at = s.find("\r\n")) != std::string::npos;) s.erase(at, 1);
  return s;
}

// KEYMACRO.COM's line for a file written, as the host program writes it
// under the host's name for the file.
std::string as_host_said(const std::string& dos, const std::string& dos_name, const std::string& host_name) {
  std::string lf = with_lf(dos);
  if (lf.compare(0, dos_name.size() + 1, dos_name + ":") == 0) lf.replace(0, dos_name.size(), host_name);
  return lf;
}

// KEYMACRO.COM's messages as the host program gives them: each opened by
// its name, with LF, and its usage asked for by "keymacro --help".
std::string as_host_messages(const std::string& dos) {
  std::string lf = with_lf(dos), out;
  for (size_t at = 0, end; (end = lf.find('\n', at)) != std::string::npos; at = end + 1)
    out += "keymacro: " + lf.substr(at, end + 1 - at);
  const std::string dos_usage = "see KEYMACRO ?", host_usage = "see keymacro --help";
  for (size_t at; (at = out.find(dos_usage)) != std::string::npos;) out.replace(at, dos_usage.size(), host_usage);
  return out;
}

TEST_F(KeymacroOnTheHost, WritesTheFileKeymacroComWritesForTheSameKeys) {
  std::vector<std::vector<std::string>> lists = {
      {"\"cd \\src\"", "Enter"},
      {"\"\""},
      {"enter", "ESC", "Tab", "backspace", "Space", "Shift+Tab", "F1", "f10", "Alt+F10", "ctrl+pgup", "Alt+0"},
      {"code:7e", "scan:3B", "code:01", "scan:00", "\"", "code:22"},
      {"\"a b\"", "c", "\"d\""},
      {"F11", "scan:FF"},
      {"return", "ESCAPE", "BkSp", "PageUp", "pagedown", "Insert", "Delete"},
      {"Alt-X", "ctrl-c", "^C", "^z", "BS", "CR", "Ctrl+Enter", "Ctrl-Enter", "Shift-Tab", "Ctrl-F1", "alt-f10"},
  };
  // Every other name of the table, each alone.
  for (const NamedKey& k : other_key_names()) lists.push_back({k.name});
  for (const std::vector<std::string>& keys : lists) {
    std::vector<std::string> args = {"k.dat"};
    args.insert(args.end(), keys.begin(), keys.end());
    SCOPED_TRACE(args[1]);
    HostRun host = run(args);
    SimulatedRun expected = simulated("K.DAT", keys);
    EXPECT_EQ(host.exit_code, 0) << host.err;
    EXPECT_EQ(read_whole(path("k.dat")), expected.file);
    EXPECT_EQ(host.err, as_host_messages(expected.err));
    EXPECT_EQ(host.out, as_host_said(expected.out, "K.DAT", "k.dat"));
    EXPECT_NE(host.out, "");
  }
}

// A script gives the host program the keys and the faults it gives
// KEYMACRO.COM (the script's name in "@S.TXT" is a host path here).
TEST_F(KeymacroOnTheHost, ReadsScriptsAsKeymacroComDoes) {
  for (const ScriptCase& c : script_cases()) {
    SCOPED_TRACE(c.label);
    write_whole(path("m.dat"), "old`");
    write_whole(path(kScriptName), c.script);
    std::vector<std::string> args = {"m.dat"};
    std::istringstream words(c.keys);
    for (std::string w; words >> w;) args.push_back(w);
    HostRun host = run(args);
    sim_reset();
    sim_add_file("M.DAT", "old`");
    sim_add_file(kScriptName, c.script);
    sim_set_command_tail("M.DAT " + c.keys);
    int code = keymacro_tail_main();
    EXPECT_EQ(host.exit_code, code);
    std::string expected_err = as_host_messages(sim.stderr_bytes);
    // The host's message for a file it can not read ends with the system's reason.
    if (c.label == "no such script") expected_err.insert(expected_err.size() - 1, ": " + std::string(strerror(ENOENT)));
    EXPECT_EQ(host.err, expected_err);
    EXPECT_EQ(read_whole(path("m.dat")), sim_file_bytes("M.DAT"));
    EXPECT_EQ(files(), (std::set<std::string>{"m.dat", kScriptName}));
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
      {{"m.dat", "cd \\src"},
       "keymacro: cd \\src: unknown key, see keymacro --help\n"
       "keymacro: for a text, quote it for the shell: '\"cd \\src\"'\n"},
      {{"m.dat", "Enter", "Bogus"},
       "keymacro: Bogus: unknown key, see keymacro --help\nkeymacro: for a text, quote it for the shell: '\"Bogus\"'\n"},
      {{"m.dat", "\"a`b\""}, "keymacro: \"a`b\": 60h, the backquote, would end the macro\n"},
      {{"m.dat", "Ctrl+F3"}, "keymacro: Ctrl+F3: 60h, the backquote, would end the macro\n"},
      {{"m.dat", "\"abcdefghijklmnop\""}, "keymacro: \"abcdefghijklmnop\": " + kPast15},
      // A long argument is quoted by its first 40 bytes, in whole characters.
      {{"m.dat", "\"" + std::string(38, 'x') + "\u00E9abc\""},
       "keymacro: \"" + std::string(38, 'x') + "\u00E9...: " + kPast15},
      {{"m.dat", "\"" + std::string(38, 'x') + "\""}, "keymacro: \"" + std::string(38, 'x') + "\": " + kPast15},
      {{"m.dat", "\"" + std::string(39, 'x') + "\""}, "keymacro: \"" + std::string(39, 'x') + "...: " + kPast15},
      {{"m.dat", "\"" + std::string(40, 'x') + "\""}, "keymacro: \"" + std::string(39, 'x') + "...: " + kPast15},
      {{"m.dat", "\"abc"}, "keymacro: \"abc: unclosed quote: a text ends with \"\n"},
      {{"new.dat", "x", "bogus"},
       "keymacro: bogus: unknown key, see keymacro --help\nkeymacro: for a text, quote it for the shell: '\"bogus\"'\n"},
      {{"m.dat", "code:00"}, "keymacro: code:00: KEYFEED plays 00h as scan:00\n"},
      {{"m.dat", "\u20AC"}, "keymacro: \u20AC: U+20AC is not in DOS code page 437\n"},
      {{"m.dat", "\"caf\u00E9 \u263A\""}, "keymacro: \"caf\u00E9 \u263A\": U+263A is not in DOS code page 437\n"},
      {{"m.dat", "\"\u0085\""}, "keymacro: \"\u0085\": U+0085 is not in DOS code page 437\n"},
      {{"m.dat", "\"\U0001F600\""}, "keymacro: \"\U0001F600\": U+1F600 is not in DOS code page 437\n"},
      {{"m.dat", "\"caf\xE9\""}, "keymacro: \"caf\xE9\": byte E9h is no UTF-8 character\n"},
      {{"m.dat", "\xE9"}, "keymacro: \xE9: byte E9h is no UTF-8 character\n"},
      {{"m.dat", "\"\xC3\""}, "keymacro: \"\xC3\": byte C3h is no UTF-8 character\n"},  // cut short
      {{"m.dat", "\"\xC0\xAF\""}, "keymacro: \"\xC0\xAF\": byte C0h is no UTF-8 character\n"},  // overlong
      {{"m.dat", "\"\xED\xA0\x80\""}, "keymacro: \"\xED\xA0\x80\": byte EDh is no UTF-8 character\n"},  // surrogate
      {{"m.dat", "\"\xF4\x90\x80\x80\""}, "keymacro: \"\xF4\x90\x80\x80\": byte F4h is no UTF-8 character\n"},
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
      {{"none.dat"}, "keymacro: none.dat: can not be read: " + reason(ENOENT)},
      {{"dir"}, "keymacro: dir: can not be read: " + reason(EISDIR)},
      {{"dir", "a"}, "keymacro: dir: could not be written: " + reason(EISDIR)},
      {{"nodir/m.dat", "a"}, "keymacro: nodir/m.dat: could not be written: " + reason(ENOENT)},
      {{"plain/m.dat", "a"}, "keymacro: plain/m.dat: could not be written: " + reason(ENOTDIR)},
      {{"m.dat", "@none.txt"}, "keymacro: none.txt: can not be read: " + reason(ENOENT)},
      {{"m.dat", "a", "@dir"}, "keymacro: dir: can not be read: " + reason(EISDIR)},
  };
  for (const auto& c : cases) {
    HostRun host = run(c.args);
    EXPECT_EQ(host.exit_code, 1) << c.message;
    EXPECT_EQ(host.err, c.message);
    EXPECT_EQ(host.out, "");
  }
  EXPECT_EQ(files(), (std::set<std::string>{"dir", "plain"}));
}

// A file that can not grow (ulimit -f 0) keeps the old macro: the new one
// goes into a new file beside it, which is removed when it can not be
// written, and only a complete one would take the old one's place. Through
// a symbolic link the same holds, and the link stays.
TEST_F(KeymacroOnTheHost, AnOldFileIsKeptWhenTheNewOneCanNotBeWritten) {
  write_whole(path("keep.dat"), "o`l`d`");
  ASSERT_EQ(symlink("keep.dat", path("link.dat").c_str()), 0);
  for (const char* name : {"keep.dat", "link.dat", "new.dat"}) {
    HostRun host = run({name, "a", "b"}, true);
    EXPECT_EQ(host.exit_code, 1) << name;  // its message can not reach the file run() keeps either
    EXPECT_EQ(read_whole(path("keep.dat")), "o`l`d`") << name;
    EXPECT_EQ(link_target("link.dat"), "keep.dat") << name;
    EXPECT_EQ(entries(), (std::set<std::string>{"keep.dat", "link.dat"})) << name;
  }
}

// A symbolic link stays a link, however it leads (relative, absolute, in a
// chain, to a file not yet there): the file it leads to receives the macro
// and keeps its permission bits.
TEST_F(KeymacroOnTheHost, ASymbolicLinkStaysALinkAndItsTargetGetsTheMacro) {
  ASSERT_EQ(mkdir(path("sub").c_str(), 0755), 0);
  write_whole(path("sub/keep.dat"), "o`l`d`");
  ASSERT_EQ(chmod(path("sub/keep.dat").c_str(), 0640), 0);
  ASSERT_EQ(symlink("sub/keep.dat", path("relative.dat").c_str()), 0);
  ASSERT_EQ(symlink(path("sub/keep.dat").c_str(), path("absolute.dat").c_str()), 0);
  ASSERT_EQ(symlink("relative.dat", path("chain.dat").c_str()), 0);
  ASSERT_EQ(symlink("sub/later.dat", path("dangling.dat").c_str()), 0);
  const struct {
    const char* link;
    const char* target;
    const char* key;
  } cases[] = {{"relative.dat", "sub/keep.dat", "a"},
               {"absolute.dat", "sub/keep.dat", "b"},
               {"chain.dat", "sub/keep.dat", "c"},
               {"dangling.dat", "sub/later.dat", "d"}};
  for (const auto& c : cases) {
    std::string before = link_target(c.link);
    HostRun host = run({c.link, c.key});
    EXPECT_EQ(host.exit_code, 0) << c.link << ": " << host.err;
    EXPECT_EQ(link_target(c.link), before) << c.link;
    EXPECT_EQ(read_whole(path(c.target)), std::string(c.key) + "`") << c.link;
  }
  struct stat st;
  ASSERT_EQ(stat(path("sub/keep.dat").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(entries(), (std::set<std::string>{"sub", "relative.dat", "absolute.dat", "chain.dat", "dangling.dat"}));
}

// A FIFO is written in place: the reader gets the macro, the FIFO stays.
TEST_F(KeymacroOnTheHost, AFifoIsWrittenInPlaceAndStays) {
  ASSERT_EQ(mkfifo(path("fifo").c_str(), 0644), 0);
  // Held open for reading and writing, so the program's open never waits
  // and the bytes stay in the FIFO after it ends.
  int fd = open(path("fifo").c_str(), O_RDWR | O_NONBLOCK);
  ASSERT_GE(fd, 0);
  HostRun host = run({"fifo", "a", "b"});
  EXPECT_EQ(host.exit_code, 0) << host.err;
  char got[16];
  ssize_t n = read(fd, got, sizeof got);
  close(fd);
  EXPECT_EQ(std::string(got, n > 0 ? static_cast<size_t>(n) : 0), "a`b`");
  struct stat st;
  ASSERT_EQ(lstat(path("fifo").c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
  EXPECT_EQ(entries(), (std::set<std::string>{"fifo"}));
}

// As root: a character device is written in place and never removed, one
// that takes the bytes (a copy of /dev/null) and one that refuses them (a
// copy of /dev/full, exit code 1).
TEST_F(KeymacroOnTheHost, ACharacterDeviceIsWrittenInPlaceAndNeverRemoved) {
  if (geteuid() != 0) GTEST_SKIP() << "making device nodes needs root";
  ASSERT_EQ(mknod(path("null").c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);
  ASSERT_EQ(mknod(path("full").c_str(), S_IFCHR | 0666, makedev(1, 7)), 0);
  const struct {
    const char* name;
    int exit_code;
  } cases[] = {{"null", 0}, {"full", 1}};
  for (const auto& c : cases) {
    HostRun host = run({c.name, "a"});
    EXPECT_EQ(host.exit_code, c.exit_code) << c.name << ": " << host.err;
    struct stat st;
    ASSERT_EQ(lstat(path(c.name).c_str(), &st), 0) << c.name;
    EXPECT_TRUE(S_ISCHR(st.st_mode)) << c.name;
  }
  EXPECT_EQ(entries(), (std::set<std::string>{"null", "full"}));
}

// Options come before the file, as Unix tools take them: the usage on
// standard output for -h and --help, the version, and a usage error (exit
// code 2, the usage on standard error) for no operand or an unknown option;
// after "--" or the file name every argument is an operand.
TEST_F(KeymacroOnTheHost, TakesUnixOptionsBeforeTheFile) {
  sim_reset();
  keymacro_main(ArgList{nullptr, 0});
  // KEYMACRO.COM's page, then the host's options and words.
  const std::string dos_page = with_lf(sim.stdout_bytes);
  const std::string usage = run({"--help"}).out;
  ASSERT_EQ(usage.compare(0, dos_page.size(), dos_page), 0) << usage;
  EXPECT_EQ(usage.find("keymacro -h|--help, --version; --spool for /S; -- ends the options; man keymacro\n"),
            dos_page.size());
  EXPECT_EQ(usage.substr(usage.size() - 21), "DOS: see KEYFEED.TXT\n");
  // The version is the one the usage page opens with.
  const std::string version = "keymacro " + usage.substr(9, usage.find(' ', 9) - 9) + "\n";
  ASSERT_EQ(version, "keymacro 1.0\n");
  const struct {
    const char* what;
    std::vector<std::string> args;
    int exit_code;
    std::string out;
    std::string err;
    std::set<std::string> files;
  } cases[] = {
      {"-h", {"-h"}, 0, usage, "", {}},
      {"--help", {"--help"}, 0, usage, "", {}},
      {"-h before a file", {"-h", "m.dat", "a"}, 0, usage, "", {}},
      {"--version", {"--version"}, 0, version, "", {}},
      {"-V", {"-V"}, 0, version, "", {}},
      {"no arguments", {}, 2, "", usage, {}},
      {"-- alone", {"--"}, 2, "", usage, {}},
      {"an unknown option", {"-x", "m.dat", "a"}, 2, "", "keymacro: -x: unknown option\n" + usage, {}},
      {"nearly --help", {"--helpx"}, 2, "", "keymacro: --helpx: unknown option\n" + usage, {}},
      {"-- then a file named -x", {"--", "-x", "a"}, 0, "-x: 1 key\n", "", {"-x"}},
      {"-- then --help is a file", {"--", "--help"}, 1, "", "keymacro: --help: can not be read: " + reason(ENOENT), {}},
      {"a question mark is a file", {"?"}, 1, "", "keymacro: ?: can not be read: " + reason(ENOENT), {}},
      {"- is standard output", {"-", "a"}, 0, "a`", "", {}},
      {"after the file -h is a key",
       {"m.dat", "-h"},
       1,
       "",
       "keymacro: -h: unknown key, see keymacro --help\nkeymacro: for a text, quote it for the shell: '\"-h\"'\n",
       {}},
      {"after the file - is the minus key", {"m.dat", "-"}, 0, "m.dat: 1 key\n", "", {"m.dat"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    HostRun host = run(c.args);
    EXPECT_EQ(host.exit_code, c.exit_code);
    EXPECT_EQ(host.out, c.out);
    EXPECT_EQ(host.err, c.err);
    EXPECT_EQ(files(), c.files);
    for (const std::string& f : c.files) unlink(path(f).c_str());
  }
}

TEST_F(KeymacroOnTheHost, ArgumentsBeyondSixteenBits) {
  HostRun host = run({"m.dat", std::string(70000, 'k')});
  EXPECT_EQ(host.exit_code, 1);
  EXPECT_EQ(host.err, "keymacro: argument 2 is longer than 65535 bytes\n");
  EXPECT_TRUE(files().empty());
}

// OnTimeout: on the host: the spool macro KEYMACRO.COM writes for the same
// words, from the arguments and from a script, its refusals in its line,
// and the listing of the file written; --help names the word.
TEST_F(KeymacroOnTheHost, WritesListsAndRefusesOnTimeoutAsKeymacroComDoes) {
  const std::vector<std::vector<std::string>> lists = {
      {"/S", "WaitFor:\"Dir:\"", "a", "OnTimeout:", "Esc"},
      {"/S", "\"ab\"", "Timeout:90", "WaitFor:\"Q\"", "c", "ontimeout:", "Alt+X", "\"y\"", "`"},
      {"a", "OnTimeout:", "Esc"},
      {"/S", "a", "OnTimeout:", "Esc"},
      {"/S", "WaitFor:\"x\"", "OnTimeout:", "Esc"},
      {"/S", "WaitFor:\"x\"", "a", "OnTimeout:", "Esc", "Wait:5", "b"},
      {"/S", "WaitFor:\"x\"", "a", "OnTimeout:", "Esc", "OnTimeout:", "b"},
      {"/S", "WaitFor:\"x\"", "a", "OnTimeout:"},
  };
  for (const std::vector<std::string>& words : lists) {
    std::vector<std::string> args = {"m.dat"};
    args.insert(args.end(), words.begin(), words.end());
    SCOPED_TRACE(args.back());
    SimulatedRun expected = simulated("M.DAT", words);
    write_whole(path("m.dat"), "old`");
    HostRun host = run(args);
    EXPECT_EQ(host.exit_code, expected.exit_code) << host.err;
    EXPECT_EQ(read_whole(path("m.dat")), expected.exit_code == 0 ? expected.file : "old`");
    EXPECT_EQ(host.err, as_host_messages(expected.err));
    EXPECT_EQ(std::count(host.err.begin(), host.err.end(), '\n'), expected.exit_code == 0 ? 0 : 1);
    // The same words, but the switch, one a line of a script.
    std::string script, tail = "M.DAT";
    for (const std::string& w : words) {
      if (w == "/S") tail += " /S";
      else script += w + "\n";
    }
    tail += " @S.TXT";
    sim_reset();
    sim_add_file("M.DAT", "old`");
    sim_add_file("S.TXT", script);
    sim_set_command_tail(tail);
    int code = keymacro_tail_main();
    write_whole(path("m.dat"), "old`");
    write_whole(path("S.TXT"), script);
    std::vector<std::string> from_script = {"m.dat"};
    if (tail.find(" /S") != std::string::npos) from_script.push_back("/S");
    from_script.push_back("@S.TXT");
    host = run(from_script);
    EXPECT_EQ(host.exit_code, code);
    EXPECT_EQ(code, expected.exit_code);
    EXPECT_EQ(host.err, as_host_messages(sim.stderr_bytes));
    EXPECT_EQ(read_whole(path("m.dat")), sim_file_bytes("M.DAT"));
    EXPECT_EQ(sim_file_bytes("M.DAT"), expected.exit_code == 0 ? expected.file : "old`");
    unlink(path("S.TXT").c_str());
    if (expected.exit_code != 0) continue;
    HostRun listing = run({"m.dat"});
    SimulatedRun listed = simulated("M.DAT", {}, expected.file, true);
    EXPECT_EQ(listing.exit_code, 0) << listing.err;
    EXPECT_NE(listing.out.find("    OnTimeout:\n"), std::string::npos) << listing.out;
    EXPECT_EQ(listing.out, with_lf(listed.out));
  }
  // KEYMACRO.COM's page names it once; the host's part once more.
  HostRun help = run({"--help"});
  size_t at = help.out.find("OnTimeout: KEY...");
  ASSERT_NE(at, std::string::npos) << help.out;
  size_t host_part = help.out.find("keymacro -h|--help");
  ASSERT_NE(host_part, std::string::npos) << help.out;
  EXPECT_LT(at, host_part);
  EXPECT_EQ(help.out.find("OnTimeout", at + 1), help.out.find("  OnTimeout: KEY...", host_part) + 2);
}

// The words a new user gets wrong first, on the host: the answers of
// KEYMACRO.COM, with the usage asked for the host's way, and for a word
// whose quotes the shell took, a second line quoting it for the shell.
TEST_F(KeymacroOnTheHost, AnswersTheWordsAsKeymacroComDoesAndShowsTheShellsQuotes) {
  for (const WordRow& r : unknown_word_rows()) {
    SCOPED_TRACE(r.word);
    HostRun host = run({"m.dat", "a", r.word});
    std::string hint = r.host_hint ? "keymacro: for a text, quote it for the shell: '\"" + r.word + "\"'\n" : "";
    EXPECT_EQ(host.exit_code, 1);
    EXPECT_EQ(host.err, as_host_messages(r.refusal + "\r\n") + hint);
    EXPECT_TRUE(files().empty());
  }
  const struct {
    std::vector<std::string> args;
    std::string err;
  } cases[] = {
      // The shell took the quotes of the text.
      {{"m.dat", "/S", "WaitFor:(Y/N)", "y"},
       "keymacro: WaitFor:(Y/N): WaitFor:\"TEXT\" takes 1 to 80 characters, no backquote\n"
       "keymacro: for the text to wait for, quote it for the shell: 'WaitFor:\"(Y/N)\"'\n"},
      {{"m.dat", "/S", "waitfor:it's", "y"},
       "keymacro: waitfor:it's: WaitFor:\"TEXT\" takes 1 to 80 characters, no backquote\n"
       "keymacro: for the text to wait for, quote it for the shell: 'waitfor:\"it'\\''s\"'\n"},
      // Quoted, or with nothing to quote: no hint.
      {{"m.dat", "/S", "WaitFor:", "y"}, "keymacro: WaitFor:: WaitFor:\"TEXT\" takes 1 to 80 characters, no backquote\n"},
      {{"m.dat", "/S", "WaitFor:\"a`b\"", "y"},
       "keymacro: WaitFor:\"a`b\": WaitFor:\"TEXT\" takes 1 to 80 characters, no backquote\n"},
      {{"m.dat", "\"dir"}, "keymacro: \"dir: unclosed quote: a text ends with \"\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.back());
    HostRun host = run(c.args);
    EXPECT_EQ(host.exit_code, 1);
    EXPECT_EQ(host.err, c.err);
    EXPECT_TRUE(files().empty());
  }
}

// The times and the last words write the file KEYMACRO.COM writes, or get
// its refusal.
TEST_F(KeymacroOnTheHost, TakesTimesAndEndsAsKeymacroComDoes) {
  std::vector<std::vector<std::string>> lists;
  for (const TimeRow& r : time_rows()) {
    lists.push_back({"/S", "a", "Wait:" + r.time, "b"});
    lists.push_back({"/S", "Timeout:" + r.time, "WaitFor:\"x\"", "b"});
  }
  for (const WordRow& r : spool_end_rows()) {
    std::vector<std::string> words = {"/S"};
    std::istringstream split(r.word);
    for (std::string w; split >> w;) words.push_back(w);
    lists.push_back(words);
  }
  for (const std::vector<std::string>& words : lists) {
    std::vector<std::string> args = {"m.dat"};
    args.insert(args.end(), words.begin(), words.end());
    SCOPED_TRACE(args[args.size() - 2]);
    SimulatedRun expected = simulated("M.DAT", words);
    HostRun host = run(args);
    EXPECT_EQ(host.exit_code, expected.exit_code);
    EXPECT_EQ(host.err, as_host_messages(expected.err));
    EXPECT_EQ(read_whole(path("m.dat")), expected.file);
    unlink(path("m.dat").c_str());
  }
}

// "-" is standard output for the file written and standard input for the
// file listed; "@-" reads the script from standard input; --spool is /S.
TEST_F(KeymacroOnTheHost, TakesStandardStreamsAndTheSpoolOption) {
  auto with_input = [this](const std::string& bytes) {
    write_whole(path("in"), bytes);
    std::string in = path("in");
    return [in]() {
      int fd = open(in.c_str(), O_RDONLY);
      if (fd < 0 || dup2(fd, 0) < 0) _exit(126);
    };
  };
  SimulatedRun spool = simulated("M.DAT", {"/S", "a", "Wait:2s", "F11"});
  SimulatedRun listed = simulated("M.DAT", {}, spool.file, true);
  const struct {
    const char* what;
    std::vector<std::string> args;
    std::string input;
    int exit_code;
    std::string out;
    std::string err;
    std::set<std::string> files;
  } cases[] = {
      {"written to standard output", {"-", "a", "b"}, "", 0, "a`b`", "", {"in"}},
      {"--spool", {"--spool", "-", "a", "Wait:2s", "F11"}, "", 0, spool.file,
       "keymacro: F11: warning: programs that read keys the old way never see it\n", {"in"}},
      {"a script from standard input", {"--spool", "m.dat", "@-"}, "a\nWait:2s\nF11\n", 0, "m.dat: 2 keys\n",
       "keymacro: F11: warning: programs that read keys the old way never see it\n", {"in", "m.dat"}},
      {"the same script twice", {"m.dat", "@-", "@-"}, "a b\n", 0, "m.dat: 4 keys\n", "", {"in", "m.dat"}},
      {"listed from standard input", {"-"}, spool.file, 0, with_lf(listed.out), "", {"in"}},
      {"a script's refusal", {"m.dat", "@-"}, "a\nEntr\n", 1, "",
       "keymacro: - line 2: Entr: unknown key, did you mean Enter?\n", {"in"}},
      {"nothing written on a refusal", {"-", "a", "Bogus"}, "", 1, "",
       "keymacro: Bogus: unknown key, see keymacro --help\nkeymacro: for a text, quote it for the shell: '\"Bogus\"'\n",
       {"in"}},
      {"--spool after the file is a key", {"m.dat", "--spool"}, "", 1, "",
       "keymacro: --spool: unknown key, see keymacro --help\n"
       "keymacro: for a text, quote it for the shell: '\"--spool\"'\n",
       {"in"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    HostRun host = run(c.args, false, with_input(c.input));
    EXPECT_EQ(host.exit_code, c.exit_code);
    EXPECT_EQ(host.out, c.out);
    EXPECT_EQ(host.err, c.err);
    EXPECT_EQ(files(), c.files);
    if (c.files.count("m.dat")) {
      std::vector<std::string> words = {"/S", "a", "Wait:2s", "F11"};
      if (c.args[0] == "m.dat") words = {"a", "b", "a", "b"};
      EXPECT_EQ(read_whole(path("m.dat")), simulated("M.DAT", words).file);
      unlink(path("m.dat").c_str());
    }
  }
}

// A file is written under any host name; one that is no DOS name (8.3) is
// written with one warning, exit code 0.
TEST_F(KeymacroOnTheHost, WarnsOnceOfANameDosCanNotGiveTheFile) {
  ASSERT_EQ(mkdir(path("sub.dir").c_str(), 0755), 0);
  const struct {
    std::string name;
    bool dos;
  } cases[] = {
      {"SETUP.DAT", true},      {"setup.dat", true},      {"12345678.123", true}, {"A", true},
      {"sub.dir/m.dat", true},  {"!#$%&'()-@^_`{}~.DAT", false}, {"~$@.{}_", true},
      {"setup-answers.dat", false}, {"123456789.DAT", false}, {"A.DATA", false}, {"A.B.C", false},
      {".dat", false},          {"a.", false},            {"a b.dat", false},     {"caf\u00E9.dat", false},
      {"m.dat/", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    HostRun host = run({c.name, "a"});
    bool directory = c.name.back() == '/';
    EXPECT_EQ(host.exit_code, directory ? 1 : 0) << host.err;
    if (directory) continue;
    EXPECT_EQ(host.err, c.dos ? "" : "keymacro: " + c.name + ": warning: no DOS name (8.3, as SETUP.DAT): rename it to play it on DOS\n");
    EXPECT_EQ(read_whole(path(c.name)), "a`");
    unlink(path(c.name).c_str());
  }
  // The listing and a refusal say nothing of the name.
  write_whole(path("setup-answers.dat"), "a`");
  EXPECT_EQ(run({"setup-answers.dat"}).err, "");
  EXPECT_EQ(run({"setup-answers.dat", "Bogus"}).err.find("warning"), std::string::npos);
}

}  // namespace

namespace {

// --- replacing a file: durable, in place where it must be, metadata kept --

// The new file is synced before the rename that puts it in place, and its
// directory after it: seen in the system calls, through strace.
TEST_F(KeymacroOnTheHost, TheNewFileIsSyncedBeforeTheRenameAndItsDirectoryAfter) {
  if (access("/usr/bin/strace", X_OK) != 0) GTEST_SKIP() << "strace is not installed: the sync order is not checked";
  write_whole(path("m.dat"), "o`l`d`");
  std::string trace = path("trace.txt");
  HostRun host = run({"m.dat", "a"}, false, nullptr,
                     {"/usr/bin/strace", "-qq", "-o", trace, "-e", "trace=fsync,fdatasync,rename,renameat,renameat2,openat"});
  ASSERT_EQ(host.exit_code, 0) << host.err;
  EXPECT_EQ(read_whole(path("m.dat")), "a`");
  std::vector<std::string> lines;
  std::istringstream in(read_whole(trace));
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  unlink(trace.c_str());
  size_t rename_at = lines.size();
  for (size_t i = 0; i < lines.size(); ++i)
    if (lines[i].rfind("rename", 0) == 0 && lines[i].find("m.dat") != std::string::npos) rename_at = i;
  ASSERT_LT(rename_at, lines.size()) << read_whole(trace);
  bool synced_before = false;
  for (size_t i = 0; i < rename_at; ++i) synced_before |= lines[i].rfind("fsync(", 0) == 0 && lines[i].find("= 0") != std::string::npos;
  EXPECT_TRUE(synced_before);
  bool directory_synced_after = false;
  for (size_t i = rename_at + 1; i + 1 < lines.size() + 1; ++i)
    if (lines[i].find("O_DIRECTORY") != std::string::npos)
      for (size_t j = i + 1; j < lines.size(); ++j) directory_synced_after |= lines[j].rfind("fsync(", 0) == 0;
  EXPECT_TRUE(directory_synced_after);
}

// /dev/stdout is the program's own descriptor: a redirection's file gets
// the macro appended and is never replaced.
TEST_F(KeymacroOnTheHost, DevStdoutIsWrittenThroughTheRedirectionsDescriptor) {
  write_whole(path("log.txt"), "log\n");
  std::string log = path("log.txt");
  HostRun host = run({"/dev/stdout", "\"ab\""}, false, [log] {
    int fd = open(log.c_str(), O_WRONLY | O_APPEND);
    if (fd < 0 || dup2(fd, 1) < 0) _exit(126);
  });
  EXPECT_EQ(host.exit_code, 0) << host.err;
  EXPECT_EQ(read_whole(path("log.txt")), "log\na`b`");
  EXPECT_EQ(entries(), (std::set<std::string>{"log.txt"}));
}

TEST_F(KeymacroOnTheHost, ASymbolicLinkLoopIsRefusedAndStays) {
  ASSERT_EQ(symlink("loop2", path("loop1").c_str()), 0);
  ASSERT_EQ(symlink("loop1", path("loop2").c_str()), 0);
  HostRun host = run({"loop1", "a"});
  EXPECT_EQ(host.exit_code, 1);
  EXPECT_EQ(host.err, "keymacro: loop1: could not be written: " + std::string(strerror(ELOOP)) + "\n");
  EXPECT_EQ(link_target("loop1"), "loop2");
  EXPECT_EQ(link_target("loop2"), "loop1");
  EXPECT_EQ(entries(), (std::set<std::string>{"loop1", "loop2"}));
}

// A link in another directory with an absolute target leads to that target.
TEST_F(KeymacroOnTheHost, ALinkInAnotherDirectoryWithAnAbsoluteTargetLeadsThere) {
  ASSERT_EQ(mkdir(path("links").c_str(), 0755), 0);
  ASSERT_EQ(mkdir(path("macros").c_str(), 0755), 0);
  write_whole(path("macros/m.dat"), "o`l`d`");
  ASSERT_EQ(symlink(path("macros/m.dat").c_str(), path("links/m.dat").c_str()), 0);
  HostRun host = run({"links/m.dat", "a"});
  EXPECT_EQ(host.exit_code, 0) << host.err;
  EXPECT_EQ(read_whole(path("macros/m.dat")), "a`");
  EXPECT_EQ(link_target("links/m.dat"), path("macros/m.dat"));
}

// A file left by a run that was killed, under the name this run would take
// first, is passed over and kept.
TEST_F(KeymacroOnTheHost, AStaleNewFileOfTheSameProcessIdIsPassedOverAndKept) {
  write_whole(path("m.dat"), "o`l`d`");
  std::string dir = dir_;
  HostRun host = run({"m.dat", "a"}, false, [dir] {
    std::string stale = dir + "/.keymacro-" + std::to_string(getpid()) + "-0";
    int fd = open(stale.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    if (fd < 0 || write(fd, "stale", 5) != 5) _exit(126);
    close(fd);
  });
  EXPECT_EQ(host.exit_code, 0) << host.err;
  EXPECT_EQ(read_whole(path("m.dat")), "a`");
  std::set<std::string> names = entries();
  ASSERT_EQ(names.size(), 2u);
  for (const std::string& name : names)
    if (name != "m.dat") {
      EXPECT_EQ(name.rfind(".keymacro-", 0), 0u) << name;
      EXPECT_EQ(read_whole(path(name)), "stale");
    }
}

// The other names of a hard-linked file keep the old macro: the new file
// is a file of its own under the name given.
TEST_F(KeymacroOnTheHost, OtherHardLinksKeepTheOldMacro) {
  write_whole(path("m.dat"), "o`l`d`");
  ASSERT_EQ(link(path("m.dat").c_str(), path("other.dat").c_str()), 0);
  HostRun host = run({"m.dat", "a"});
  EXPECT_EQ(host.exit_code, 0) << host.err;
  EXPECT_EQ(read_whole(path("m.dat")), "a`");
  EXPECT_EQ(read_whole(path("other.dat")), "o`l`d`");
}

// A file no one may write (no write bit; root included) is refused.
TEST_F(KeymacroOnTheHost, AReadOnlyFileIsRefusedAndKept) {
  write_whole(path("m.dat"), "o`l`d`");
  ASSERT_EQ(chmod(path("m.dat").c_str(), 0444), 0);
  HostRun host = run({"m.dat", "a"});
  EXPECT_EQ(host.exit_code, 1);
  EXPECT_EQ(read_whole(path("m.dat")), "o`l`d`");
  EXPECT_EQ(entries(), (std::set<std::string>{"m.dat"}));
}

TEST_F(KeymacroOnTheHost, ExtendedAttributesGoToTheNewFile) {
  write_whole(path("m.dat"), "o`l`d`");
  if (setxattr(path("m.dat").c_str(), "user.keymacro", "kept", 4, 0) != 0)
    GTEST_SKIP() << "the file system here keeps no user extended attributes";
  HostRun host = run({"m.dat", "a"});
  EXPECT_EQ(host.exit_code, 0) << host.err;
  char value[16] = {};
  EXPECT_EQ(getxattr(path("m.dat").c_str(), "user.keymacro", value, sizeof value), 4);
  EXPECT_EQ(std::string(value), "kept");
}

// Owner, group and mode of the old file, as the system lets the writer
// give them: root gives them all; a user who may write another's file gets
// it as their own, without its set-user-ID bit.
struct OwnerRow {
  const char* what;
  uid_t owner;
  gid_t group;
  mode_t mode;
  uid_t writer;  // 0: root
  uid_t owner_after;
  gid_t group_after;
  mode_t mode_after;
};

void PrintTo(const OwnerRow& r, std::ostream* os) { *os << r.what; }

class KeymacroOwners : public KeymacroOnTheHost, public testing::WithParamInterface<OwnerRow> {};

TEST_P(KeymacroOwners, TheNewFileGetsWhatTheRowSays) {
  if (geteuid() != 0) GTEST_SKIP() << "only root can give files to other users";
  const OwnerRow& r = GetParam();
  ASSERT_EQ(chmod(dir_.c_str(), 0777), 0);
  // The build may lie where the writer can not go (a clone under /root):
  // the writer runs a copy in a folder of the test's own that anyone may
  // enter; the listings of the scratch directory never see it.
  std::string bin = dir_ + "/.bin";
  ASSERT_EQ(mkdir(bin.c_str(), 0755), 0);
  ASSERT_EQ(chmod(bin.c_str(), 0755), 0);
  program_ = bin + "/keymacro";
  write_whole(program_, read_whole(KEYMACRO_HOST_PROGRAM));
  ASSERT_EQ(chmod(program_.c_str(), 0755), 0);
  write_whole(path("m.dat"), "o`l`d`");
  ASSERT_EQ(chown(path("m.dat").c_str(), r.owner, r.group), 0);
  ASSERT_EQ(chmod(path("m.dat").c_str(), r.mode), 0);
  uid_t writer = r.writer;
  HostRun host = run({"m.dat", "a"}, false, [writer] {
    if (writer != 0 && (setgroups(0, nullptr) != 0 || setgid(writer) != 0 || setuid(writer) != 0)) _exit(126);
  });
  ASSERT_EQ(host.exit_code, 0) << host.err;
  struct stat st;
  ASSERT_EQ(stat(path("m.dat").c_str(), &st), 0);
  EXPECT_EQ(read_whole(path("m.dat")), "a`");
  EXPECT_EQ(st.st_uid, r.owner_after);
  EXPECT_EQ(st.st_gid, r.group_after);
  EXPECT_EQ(st.st_mode & 07777, r.mode_after);
}

const OwnerRow kOwnerRows[] = {
    {"another_users_0640_file_replaced_by_root", 1234, 1234, 0640, 0, 1234, 1234, 0640},
    {"mode_2640_the_group_ID_bit_kept_for_the_same_owner", 1234, 1234, 02640, 0, 1234, 1234, 02640},
    {"setuid_file_of_another_user_written_by_one_of_its_group", 4321, 1234, 06664, 1234, 1234, 1234, 02664},
};

INSTANTIATE_TEST_SUITE_P(Rows, KeymacroOwners, testing::ValuesIn(kOwnerRows),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace

namespace {

// --- the write's loss paths on the host: regular files anywhere, exact
// ACLs, failures that must fail, FIFOs and standard output --

bool have_strace() { return access("/usr/bin/strace", X_OK) == 0; }

// strace injecting an error into one system call of the run.
std::vector<std::string> injecting(const std::string& trace, const std::string& inject) {
  return {"/usr/bin/strace", "-qq", "-o", trace, "-e", inject};
}

// A regular file is replaced whole wherever it lies: under /dev/shm, through
// /proc/self/cwd, by a link into /dev/shm; there a new file is made too. An
// old macro's tail never stays behind the new one.
TEST_F(KeymacroOnTheHost, ARegularFileUnderDevOrProcIsReplacedWhole) {
  char pattern[] = "/dev/shm/keymacro-host.XXXXXX";
  if (mkdtemp(pattern) == nullptr) GTEST_SKIP() << "no /dev/shm to write in here";
  std::string shm = pattern;
  const std::string ten = "0`1`2`3`4`5`6`7`8`9`";
  write_whole(shm + "/m.dat", ten);
  ASSERT_EQ(symlink((shm + "/m.dat").c_str(), path("l.dat").c_str()), 0);
  write_whole(path("cwd.dat"), ten);
  const struct {
    std::string name;
    std::string file;
  } cases[] = {{shm + "/m.dat", shm + "/m.dat"},
               {"l.dat", shm + "/m.dat"},
               {"/proc/self/cwd/cwd.dat", path("cwd.dat")},
               {shm + "/new.dat", shm + "/new.dat"}};
  for (const auto& c : cases) {
    write_whole(c.file == shm + "/new.dat" ? path("unused") : c.file, ten);
    HostRun host = run({c.name, "a", "b", "c"});
    EXPECT_EQ(host.exit_code, 0) << c.name << ": " << host.err;
    EXPECT_EQ(read_whole(c.file), "a`b`c`") << c.name;
  }
  EXPECT_EQ(link_target("l.dat"), shm + "/m.dat");
  std::string command = "rm -rf '" + shm + "'";
  EXPECT_EQ(system(command.c_str()), 0);
}

// An ACL as a list of (tag, permissions, id) in the system's xattr form.
std::string acl_bytes(const std::vector<std::array<uint32_t, 3>>& entries) {
  std::string bytes = {2, 0, 0, 0};
  for (const auto& e : entries) {
    uint16_t tag = static_cast<uint16_t>(e[0]), permissions = static_cast<uint16_t>(e[1]);
    bytes.append(reinterpret_cast<const char*>(&tag), 2);
    bytes.append(reinterpret_cast<const char*>(&permissions), 2);
    bytes.append(reinterpret_cast<const char*>(&e[2]), 4);
  }
  return bytes;
}

std::string access_acl(const std::string& file) {
  char value[256];
  ssize_t n = getxattr(file.c_str(), "system.posix_acl_access", value, sizeof value);
  return n < 0 ? "" : std::string(value, static_cast<size_t>(n));
}

// The new file has exactly the old one's ACL: none when it had none, though
// the directory's default ACL would let user 4321 read it; the same when it
// had one.
TEST_F(KeymacroOnTheHost, TheNewFileGetsExactlyTheOldFilesAcl) {
  const uint32_t kAll = ~0u;
  // user::rw-, user:4321:r--, group::---, mask::r--, other::---
  std::string acl = acl_bytes({{0x01, 6, kAll}, {0x02, 4, 4321}, {0x04, 0, kAll}, {0x10, 4, kAll}, {0x20, 0, kAll}});
  ASSERT_EQ(mkdir(path("d").c_str(), 0700), 0);
  if (setxattr(path("d").c_str(), "system.posix_acl_default", acl.data(), acl.size(), 0) != 0)
    GTEST_SKIP() << "the file system here keeps no ACLs";
  write_whole(path("plain.dat"), "o`l`d`");
  ASSERT_EQ(rename(path("plain.dat").c_str(), path("d/plain.dat").c_str()), 0);
  ASSERT_EQ(chmod(path("d/plain.dat").c_str(), 0600), 0);
  ASSERT_EQ(access_acl(path("d/plain.dat")), "");
  write_whole(path("d/acl.dat"), "o`l`d`");
  ASSERT_NE(access_acl(path("d/acl.dat")), "");
  for (const char* name : {"d/plain.dat", "d/acl.dat"}) {
    std::string before = access_acl(path(name));
    struct stat old;
    ASSERT_EQ(stat(path(name).c_str(), &old), 0);
    HostRun host = run({name, "a"});
    EXPECT_EQ(host.exit_code, 0) << name << ": " << host.err;
    EXPECT_EQ(read_whole(path(name)), "a`") << name;
    EXPECT_EQ(access_acl(path(name)), before) << name;
    struct stat now;
    ASSERT_EQ(stat(path(name).c_str(), &now), 0);
    EXPECT_EQ(now.st_mode & 07777, old.st_mode & 07777) << name;
  }
}

// A call that fails where the new file would get a wider mode than the old
// one, or where its rename would not be on the disk, fails the write, with
// its reason: the stat of the old file, the fchmod, the removal of an ACL
// from the directory's default, the directory's fsync.
TEST_F(KeymacroOnTheHost, AFailingModeStatOrSyncFailsTheWrite) {
  if (!have_strace()) GTEST_SKIP() << "strace is not installed: no call can be made to fail";
  const struct {
    const char* what;
    std::string inject;
    bool new_macro_in_place;  // the failing call comes after the rename
  } cases[] = {
      {"stat of the old file", "inject=newfstatat,statx,stat:error=EIO", false},
      {"fchmod", "inject=fchmod:error=EPERM", false},
      {"fsync of the directory", "inject=fsync:error=EIO:when=2", true},
  };
  for (const auto& c : cases) {
    write_whole(path("m.dat"), "o`l`d`");
    ASSERT_EQ(chmod(path("m.dat").c_str(), 0600), 0);
    std::string trace = dir_ + "/.bin-trace";
    std::vector<std::string> prefix = injecting(trace, c.inject);
    // Only the calls that name the macro file: the loader's own stat calls
    // go through.
    if (c.inject.find("newfstatat") != std::string::npos)
      prefix.insert(prefix.end() - 2, {"-P", "m.dat", "-e", "trace=newfstatat,statx,stat"});
    HostRun host = run({"m.dat", "a"}, false, nullptr, prefix);
    unlink(trace.c_str());
    EXPECT_EQ(host.exit_code, 1) << c.what << ": " << host.err;
    EXPECT_NE(host.err.find("m.dat: could not be written: "), std::string::npos) << c.what << ": " << host.err;
    EXPECT_EQ(read_whole(path("m.dat")), c.new_macro_in_place ? "a`" : "o`l`d`") << c.what;
    struct stat st;
    ASSERT_EQ(stat(path("m.dat").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u) << c.what;
    EXPECT_EQ(entries(), (std::set<std::string>{"m.dat"})) << c.what;
  }
}

// A FIFO that no program reads is refused at once; the run never waits.
TEST_F(KeymacroOnTheHost, AFifoWithNoReaderIsRefusedAtOnce) {
  ASSERT_EQ(mkfifo(path("fifo").c_str(), 0644), 0);
  HostRun host = run({"fifo", "a"}, false, [] { alarm(10); });
  EXPECT_EQ(host.exit_code, 1) << host.err;
  EXPECT_EQ(host.err, "keymacro: fifo: could not be written: " + std::string(strerror(ENXIO)) + "\n");
  struct stat st;
  ASSERT_EQ(lstat(path("fifo").c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

// Standard output that takes no byte (/dev/full) fails the run with the
// reason, for the usage, the version and a listing, as GNU tools do; the
// same runs to a file that takes them give exit code 0.
TEST_F(KeymacroOnTheHost, AWriteErrorOnStandardOutputIsExitCode1) {
  write_whole(path("m.dat"), "a`b`");
  const std::vector<std::string> runs[] = {{"--help"}, {"--version"}, {"m.dat"}};
  for (const auto& args : runs) {
    HostRun fine = run(args);
    EXPECT_EQ(fine.exit_code, 0) << args[0] << ": " << fine.err;
    EXPECT_NE(fine.out, "") << args[0];
    HostRun full = run(args, false, [] {
      int fd = open("/dev/full", O_WRONLY);
      if (fd < 0 || dup2(fd, 1) < 0) _exit(126);
    });
    EXPECT_EQ(full.exit_code, 1) << args[0];
    EXPECT_EQ(full.err, "keymacro: standard output: " + std::string(strerror(ENOSPC)) + "\n") << args[0];
  }
}

// The chain of links: 40 are followed, the 41st is a loop; a relative link
// in another directory is taken from its own directory.
TEST_F(KeymacroOnTheHost, FortyLinksAreFollowedAndTheFortyFirstIsALoop) {
  write_whole(path("m.dat"), "o`l`d`");
  std::string next = "m.dat";
  for (int i = 1; i <= 41; ++i) {
    std::string link = "l" + std::to_string(i);
    ASSERT_EQ(symlink(next.c_str(), path(link).c_str()), 0);
    next = link;
  }
  HostRun forty = run({"l40", "a"});
  EXPECT_EQ(forty.exit_code, 0) << forty.err;
  EXPECT_EQ(read_whole(path("m.dat")), "a`");
  HostRun forty_one = run({"l41", "b"});
  EXPECT_EQ(forty_one.exit_code, 1);
  EXPECT_EQ(forty_one.err, "keymacro: l41: could not be written: " + std::string(strerror(ELOOP)) + "\n");
  EXPECT_EQ(read_whole(path("m.dat")), "a`");
  EXPECT_EQ(link_target("l41"), "l40");
}

TEST_F(KeymacroOnTheHost, ARelativeLinkInAnotherDirectoryIsTakenFromItsOwn) {
  ASSERT_EQ(mkdir(path("d").c_str(), 0755), 0);
  write_whole(path("d/m.dat"), "o`l`d`");
  ASSERT_EQ(symlink("m.dat", path("d/l.dat").c_str()), 0);
  HostRun host = run({"d/l.dat", "a"});
  EXPECT_EQ(host.exit_code, 0) << host.err;
  EXPECT_EQ(read_whole(path("d/m.dat")), "a`");
  EXPECT_EQ(entries(), (std::set<std::string>{"d"}));
  EXPECT_EQ(link_target("d/l.dat"), "m.dat");
}

// /dev/fd/ with more than digits after it is no descriptor of the program:
// nothing goes to standard output, and the name is refused.
TEST_F(KeymacroOnTheHost, DevFdWithMoreThanDigitsIsNotStandardOutput) {
  for (const char* name : {"/dev/fd/1x", "/proc/self/fd/1 "}) {
    HostRun host = run({name, "a"});
    EXPECT_EQ(host.exit_code, 1) << name;
    EXPECT_EQ(host.out, "") << name;
    EXPECT_EQ(host.err, "keymacro: " + std::string(name) + ": could not be written: " + strerror(ENOENT) + "\n");
  }
}

// As root, in a mount namespace of the run's own: a target that is a bind
// mount can not be renamed over (EBUSY); the run says why, keeps the old
// file and leaves no new one.
TEST_F(KeymacroOnTheHost, AFailedFinalRenameLeavesNoNewFileAndSaysWhy) {
  if (geteuid() != 0) GTEST_SKIP() << "bind mounts need root";
  write_whole(path("m.dat"), "o`l`d`");
  write_whole(path("other"), "other");
  std::string dir = dir_;
  HostRun host = run({"m.dat", "a"}, false, [dir] {
    if (unshare(CLONE_NEWNS) != 0) _exit(125);
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) _exit(125);
    if (mount((dir + "/other").c_str(), (dir + "/m.dat").c_str(), nullptr, MS_BIND, nullptr) != 0) _exit(125);
  });
  if (host.exit_code == 125) GTEST_SKIP() << "no mount namespace may be made here";
  EXPECT_EQ(host.exit_code, 1);
  EXPECT_EQ(host.err, "keymacro: m.dat: could not be written: " + std::string(strerror(EBUSY)) + "\n");
  EXPECT_EQ(read_whole(path("m.dat")), "o`l`d`");
  EXPECT_EQ(entries(), (std::set<std::string>{"m.dat", "other"}));
}

}  // namespace

namespace {

// A script that is the file to write, by any path (the same name, ./, a
// hard link, a symbolic link), is refused as cp(1) refuses a copy onto
// itself: exit code 1, the script as it was.
TEST_F(KeymacroOnTheHost, AScriptThatIsTheFileToWriteIsRefused) {
  write_whole(path("s.txt"), "f\n");
  ASSERT_EQ(link(path("s.txt").c_str(), path("hard.txt").c_str()), 0);
  ASSERT_EQ(symlink("s.txt", path("soft.txt").c_str()), 0);
  for (const char* script : {"@s.txt", "@./s.txt", "@hard.txt", "@soft.txt"}) {
    HostRun host = run({"s.txt", "a", script});
    EXPECT_EQ(host.exit_code, 1) << script;
    EXPECT_EQ(host.err, "keymacro: " + std::string(script) + ": is the file to write, not a script for it\n");
    EXPECT_EQ(read_whole(path("s.txt")), "f\n") << script;
  }
  // Another file is a script as usual.
  write_whole(path("other.txt"), "f\n");
  HostRun host = run({"s.txt", "a", "@other.txt"});
  EXPECT_EQ(host.exit_code, 0) << host.err;
  EXPECT_EQ(read_whole(path("s.txt")), "a`f`");
}

}  // namespace
