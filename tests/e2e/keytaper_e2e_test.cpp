// KEYTAPER.COM in DOSBox, given its keys by the KEYPLAY probe as it asks
// for them: the macro file it writes, its screen, and the round trip
// through KEYFEED. Keys typed on the keyboard are in keyboard_e2e_test.cpp.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <iterator>

#include "tests/e2e/dosbox_bench.h"
#include "tests/expectations/help_pages.h"
#include "tests/expectations/recording_screen.h"

namespace {

// One key KEYTAPER records: the key word the BIOS hands out for it and the
// code KEYTAPER shows.
struct RecordedKey {
  uint16_t word;
  int code;
};

const uint16_t kEnter = 0x1C0D;
const uint16_t kTilde = 0x297E;

struct RecordingCase {
  const char* label;
  const char* reply;         // typed at the file name prompt
  std::string name;          // the name KEYTAPER uses
  std::string dos_file;      // the file as it appears on drive C:
  std::vector<RecordedKey> keys;
  std::string file_bytes;
  std::vector<uint16_t> key_words;  // what KEYFEED then loads
};

const std::vector<RecordingCase>& recording_cases() {
  static const std::vector<RecordingCase> cases = {
      {"named file, character and function keys", "t.dat", "t.dat", "T.DAT",
       {{0x1E61, 97}, {0x3042, 66}, {0x3B00, -59}, {0x0635, 53}},
       std::string("a`B`\0;`5`", 9), {0x0061, 0x0042, 0x3B00, 0x0035}},
      {"default file, enter, cursor and control keys", "", "KEYFEED.DAT", "KEYFEED.DAT",
       {{kEnter, 13}, {0x4800, -72}, {0x1E01, 1}},
       std::string("\r`\0H`\x01`", 7), {0x000D, 0x4800, 0x0001}},
  };
  return cases;
}

// The reply and Enter at the file name prompt, then words, then "~".
std::vector<uint16_t> name_then_keys(const std::string& reply, const std::vector<uint16_t>& words) {
  std::vector<uint16_t> script = text_keys(reply);
  script.push_back(kEnter);
  script.insert(script.end(), words.begin(), words.end());
  script.push_back(kTilde);
  return script;
}

// KEYPLAY types the case's keys as KEYTAPER asks for them (KEYTAPER throws
// away keys that arrive before it asks).
std::string script_for(const RecordingCase& c) {
  std::vector<uint16_t> words;
  for (const RecordedKey& k : c.keys) words.push_back(k.word);
  return key_script(name_then_keys(c.reply, words));
}

class KeytaperInDosbox : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string missing = DosBench::missing_tools(false);
    if (!missing.empty()) GTEST_SKIP() << missing;
  }
};

TEST_F(KeytaperInDosbox, RecordsTypedKeysIntoMacroFileAndShowsThem) {
  for (const RecordingCase& c : recording_cases()) {
    SCOPED_TRACE(c.label);
    DosBench bench;
    bench.put("PLAY.KEY", script_for(c));
    ASSERT_EQ(bench.run({"KEYPLAY", "KEYTAPER", "VIDDUMP"}), 0);
    ASSERT_TRUE(bench.exists(c.dos_file));
    EXPECT_EQ(bench.get(c.dos_file), c.file_bytes);

    ExpectedScreen screen = expected_recording_start(c.reply, *c.reply == '\0');
    for (size_t k = 0; k < c.keys.size(); ++k) expect_key_shown(screen, static_cast<int>(k + 1), c.keys[k].code);
    expect_macro_text_shown(screen, c.file_bytes);
    expect_completion(screen, c.name);
    VideoImage video(bench.get("VID.BIN"));
    ASSERT_TRUE(video.complete());
    for (int row = 1; row <= 25; ++row) EXPECT_EQ(video.trimmed_row(0, row), screen.row(row)) << "row " << row;
  }
}

// What KEYTAPER records, KEYFEED loads and the next program reads: a
// character key as its character with scan code 0, an extended key as its
// scan code.
TEST_F(KeytaperInDosbox, RecordedMacroReachesTheNextProgramThroughKeyfeed) {
  for (const RecordingCase& c : recording_cases()) {
    SCOPED_TRACE(c.label);
    DosBench bench;
    bench.put("PLAY.KEY", script_for(c));
    ASSERT_EQ(bench.run({"KEYPLAY", "KEYTAPER", "KEYFEED " + c.dos_file, "KEYREAD"}), 0);
    EXPECT_EQ(bench.get("KEYS.BIN"), key_word_bytes(c.key_words));
  }
}

// Help needs no typing: the key that ends the wait is preset in the buffer.
TEST(KeytaperHelpInDosbox, HelpShowsBothPagesAndTakesTheWaitingKey) {
  std::string missing = DosBench::missing_tools(false);
  if (!missing.empty()) GTEST_SKIP() << missing;
  DosBench bench;
  bench.put("PRESET.BIN", keyboard_preset(0x00, 0x1E, 0x20, {0x3920}));
  ASSERT_EQ(bench.run({"KEYSET PRESET.BIN", "SNAPVID", "KEYTAPER /?", "VIDDUMP", "KEYREAD"}), 0);
  VideoImage video(bench.get("VID.BIN"));
  ASSERT_TRUE(video.complete());
  const std::vector<std::string>& usage = expected_keytaper_usage_page();
  for (size_t i = 0; i < usage.size(); ++i)
    EXPECT_EQ(video.row(1, static_cast<int>(i + 1)), usage[i] + std::string(80 - usage[i].size(), ' '))
        << "usage row " << i + 1;
  std::vector<std::string> notice = {""};
  for (const std::string& line : source_text_lines("common/notice_terms.txt")) notice.push_back(line);
  notice.push_back("");
  for (const std::string& line : source_text_lines("common/notice_disclaimer.txt")) notice.push_back(line);
  ASSERT_EQ(notice.size(), kKeytaperNoticeLines);
  for (size_t i = 0; i < notice.size(); ++i)
    EXPECT_EQ(video.row(0, static_cast<int>(i + 1)), notice[i] + std::string(80 - notice[i].size(), ' '))
        << "notice row " << i + 1;
  for (size_t blank : expected_keytaper_notice_blank_lines())
    EXPECT_EQ(video.trimmed_row(0, static_cast<int>(blank + 1)), "");
  EXPECT_EQ(bench.get("KEYS.BIN"), "");
}

// The backquote is the separator and cannot be played back: it is refused
// while recording, shown nowhere and not counted.
TEST_F(KeytaperInDosbox, TheBackquoteKeyIsRefused) {
  DosBench bench;
  bench.put("PLAY.KEY", key_script(name_then_keys("bq.dat", {0x2960, 0x1E61, 0x2960, 0x3062})));
  ASSERT_EQ(bench.run({"KEYPLAY", "KEYTAPER", "VIDDUMP"}), 0);
  EXPECT_EQ(bench.get("BQ.DAT"), "a`b`");
  ExpectedScreen screen = expected_recording_start("bq.dat", false);
  expect_key_shown(screen, 1, 'a');
  expect_key_shown(screen, 2, 'b');
  screen.put(11, 5, "a`b`");
  expect_completion(screen, "bq.dat");
  VideoImage video(bench.get("VID.BIN"));
  ASSERT_TRUE(video.complete());
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(video.trimmed_row(0, row), screen.row(row)) << "row " << row;
}

// A ring moved by another program (bounds at 40:80 and 40:82) is the one
// the BIOS reads: the keys come through it, the tail wrapping at its end,
// and the standard ring's bytes stay as they were.
TEST_F(KeytaperInDosbox, RecordsKeysThroughARingMovedByAnotherProgram) {
  const uint16_t start = 0xF0, end = 0x100;
  std::vector<uint16_t> keys;
  std::string macro;
  for (char c = 'a'; c <= 'j'; ++c) {
    keys.push_back(static_cast<uint16_t>(c));
    macro += std::string(1, c) + "`";
  }
  std::vector<uint16_t> script = name_then_keys("r.dat", keys);
  DosBench bench;
  bench.put("PLAY.KEY", key_script(script));
  bench.put("RING.BIN", ring_bounds(start, end));
  bench.put("STD.BIN", ring_bounds(0x1E, 0x3E));
  ASSERT_EQ(bench.run({"RINGSET", "BDADUMP BEFORE.BIN", "KEYPLAY", "KEYTAPER", "BDADUMP", "KEYREAD",
                       "RINGSET STD.BIN"}),
            0);
  EXPECT_EQ(bench.get("R.DAT"), macro);
  BdaImage before(bench.get("BEFORE.BIN"));
  BdaImage after(bench.get("BDA.BIN"));
  ASSERT_TRUE(before.complete());
  ASSERT_TRUE(after.complete());
  uint16_t tail = static_cast<uint16_t>(start + 2 * (script.size() % ((end - start) / 2)));
  EXPECT_EQ(after.word(0x1A), tail);
  EXPECT_EQ(after.word(0x1C), tail);
  for (uint16_t offset = 0x1E; offset < 0x3E; ++offset)
    EXPECT_EQ(after.byte(offset), before.byte(offset)) << "40:" << std::hex << offset;
  EXPECT_EQ(bench.get("KEYS.BIN"), "");
}

// Blanks at the end of the reply are no part of the name, as for DOS: the
// macro goes to M.DAT and KEYFEED M.DAT plays it, the screen showing the
// name as the reply gave it.
TEST_F(KeytaperInDosbox, BlanksAtTheEndOfTheNameAreNoPartOfIt) {
  const struct {
    const char* reply;
    const char* name;  // the reply's first field
  } cases[] = {{"M.DAT  ", "M.DAT  "}, {"M.DAT ,x", "M.DAT "}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reply);
    DosBench bench;
    bench.put("PLAY.KEY", key_script(name_then_keys(c.reply, {0x1E61, 0x3062})));
    ASSERT_EQ(bench.run({"KEYPLAY", "KEYTAPER", "VIDDUMP", "KEYFEED M.DAT", "KEYREAD"}), 0);
    EXPECT_EQ(bench.get("M.DAT"), "a`b`");
    EXPECT_EQ(bench.get("KEYS.BIN"), key_word_bytes({0x0061, 0x0062}));
    ExpectedScreen screen = expected_recording_start(c.reply, false);
    expect_key_shown(screen, 1, 'a');
    expect_key_shown(screen, 2, 'b');
    screen.put(11, 5, "a`b`");
    expect_completion(screen, c.name);
    VideoImage video(bench.get("VID.BIN"));
    ASSERT_TRUE(video.complete());
    for (int row = 1; row <= 25; ++row) EXPECT_EQ(video.trimmed_row(0, row), screen.row(row)) << "row " << row;
  }
}

// Names KEYFEED could never play, and files that cannot be opened, are
// refused as soon as the name is given: the failure line, exit code 1, no
// key asked for and no file made or changed. A parent that holds every
// handle leaves KEYTAPER none, and the macro it names stays whole.
TEST_F(KeytaperInDosbox, ANameThatCannotBeWrittenOrPlayedIsRefusedAtOnce) {
  // SUB\DDDDDDDD\...\DDDD: 71 bytes of existing directories.
  std::vector<std::string> components = {"SUB"};
  for (int i = 0; i < 7; ++i) components.push_back("DDDDDDDD");
  components.push_back("DDDD");
  std::string deep, deep_on_host;
  for (const std::string& c : components) {
    deep += (deep.empty() ? "" : "\\") + c;
    deep_on_host += (deep_on_host.empty() ? "" : "/") + c;
  }
  const struct {
    const char* label;
    std::string command;
    std::string reply;
    std::string why = " could not be written.  No macro was recorded.";
  } cases[] = {
      // A name KEYFEED can not play gets the rule's reason.
      {"a slash", "KEYTAPER", "sub/m.dat",
       ": KEYFEED can not play a name holding /, *, ?, a blank or a control byte.  No macro was recorded."},
      {"77 bytes", "KEYTAPER", deep + "\\M.DAT", ": KEYFEED can not play a name longer than 64 bytes.  No macro was recorded."},
      {"no such directory", "KEYTAPER", "NODIR\\M.DAT"},
      {"every handle in use, existing file", "FULLHND KEYTAPER.COM", "OLD.DAT"},
      {"every handle in use, new file", "FULLHND KEYTAPER.COM", "NEW.DAT"},
  };
  ASSERT_EQ(cases[1].reply.size(), 77u);
  DosBench bench;
  std::string dir = bench.drive();
  for (const std::string& c : components) {
    dir += "/" + c;
    ASSERT_EQ(mkdir(dir.c_str(), 0755), 0);
  }
  bench.put("OLD.DAT", "o`l`d`");
  std::vector<std::string> commands = {"KEYPLAY"};
  std::vector<uint16_t> replies;
  for (size_t i = 0; i < std::size(cases); ++i) {
    std::string n = std::to_string(i);
    std::vector<std::string> lines = run_noting_failure(cases[i].command, "RC" + n + ".TXT");
    commands.insert(commands.end(), lines.begin(), lines.end());
    commands.push_back("VIDDUMP S" + n + ".BIN");
    std::vector<uint16_t> reply = text_keys(cases[i].reply);
    replies.insert(replies.end(), reply.begin(), reply.end());
    replies.push_back(kEnter);
  }
  bench.put("PLAY.KEY", key_script(replies));
  ASSERT_EQ(bench.run(commands), 0);
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].label);
    std::string n = std::to_string(i);
    EXPECT_TRUE(bench.exists("RC" + n + ".TXT"));
    VideoImage video(bench.get("S" + n + ".BIN"));
    ASSERT_TRUE(video.complete());
    std::string screen;
    for (int row = 1; row <= 25; ++row) screen += video.row(0, row);
    EXPECT_NE(screen.find(cases[i].reply + cases[i].why), std::string::npos);
    EXPECT_EQ(screen.find("Please type"), std::string::npos);
  }
  EXPECT_FALSE(bench.exists("SUB/M.DAT"));
  EXPECT_FALSE(bench.exists(deep_on_host + "/M.DAT"));
  EXPECT_FALSE(bench.exists("NEW.DAT"));
  EXPECT_EQ(bench.get("OLD.DAT"), "o`l`d`");
}

}  // namespace
