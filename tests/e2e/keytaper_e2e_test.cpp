// KEYTAPER.COM in DOSBox, driven by keys typed into the DOSBox window: the
// macro file it writes, its screen, and the round trip through KEYFEED.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <iterator>

#include "tests/e2e/dosbox_bench.h"
#include "tests/expectations/help_pages.h"
#include "tests/expectations/recording_screen.h"

namespace {

// One key pressed while KEYTAPER records: its X name and the code shown.
struct TypedKey {
  const char* x_name;
  int code;
};

struct RecordingCase {
  const char* label;
  const char* reply;         // typed at the file name prompt
  std::string name;          // the name KEYTAPER uses
  std::string dos_file;      // the file as it appears on drive C:
  std::vector<TypedKey> keys;
  std::string file_bytes;
  std::vector<uint16_t> key_words;  // what KEYFEED then loads
};

const std::vector<RecordingCase>& recording_cases() {
  static const std::vector<RecordingCase> cases = {
      {"named file, character and function keys", "t.dat", "t.dat", "T.DAT",
       {{"a", 97}, {"shift+b", 66}, {"F1", -59}, {"5", 53}},
       std::string("a`B`\0;`5`", 9), {0x0061, 0x0042, 0x3B00, 0x0035}},
      {"default file, enter, cursor and control keys", "", "KEYFEED.DAT", "KEYFEED.DAT",
       {{"Return", 13}, {"Up", -72}, {"ctrl+a", 1}},
       std::string("\r`\0H`\x01`", 7), {0x000D, 0x4800, 0x0001}},
  };
  return cases;
}

// The key steps: the reply once KEYTAPER is about to start, then one key at
// a time (KEYTAPER throws away keys that arrive before it asks), then "~".
std::vector<TypingStep> typing_for(const RecordingCase& c) {
  std::vector<TypingStep> steps = {wait_for_file("READY"), pause_seconds("0.8")};
  if (*c.reply) steps.push_back(type_text(c.reply));
  steps.push_back(press_keys("Return"));
  for (const TypedKey& k : c.keys) {
    steps.push_back(pause_seconds("0.4"));
    steps.push_back(press_keys(k.x_name));
  }
  steps.push_back(pause_seconds("0.4"));
  steps.push_back(press_keys("asciitilde"));
  return steps;
}

class KeytaperInDosbox : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string missing = DosBench::missing_tools(true);
    if (!missing.empty()) GTEST_SKIP() << missing;
  }
};

TEST_F(KeytaperInDosbox, RecordsTypedKeysIntoMacroFileAndShowsThem) {
  for (const RecordingCase& c : recording_cases()) {
    SCOPED_TRACE(c.label);
    DosBench bench;
    ASSERT_EQ(bench.run({"echo ready>READY", "KEYTAPER", "VIDDUMP"}, typing_for(c)), 0);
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
    ASSERT_EQ(bench.run({"echo ready>READY", "KEYTAPER", "KEYFEED " + c.dos_file, "KEYREAD"}, typing_for(c)), 0);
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
  std::vector<TypingStep> typing = {wait_for_file("READY"), pause_seconds("0.8"), type_text("bq.dat"),
                                    press_keys("Return")};
  for (const char* key : {"grave", "a", "grave", "b", "asciitilde"}) {
    typing.push_back(pause_seconds("0.4"));
    typing.push_back(press_keys(key));
  }
  ASSERT_EQ(bench.run({"echo ready>READY", "KEYTAPER", "VIDDUMP"}, typing), 0);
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
  } cases[] = {
      {"a slash", "KEYTAPER", "sub/m.dat"},
      {"77 bytes", "KEYTAPER", deep + "\\M.DAT"},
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
  std::vector<std::string> commands = {"echo ready>READY"};
  std::vector<TypingStep> typing = {wait_for_file("READY")};
  for (size_t i = 0; i < std::size(cases); ++i) {
    std::string n = std::to_string(i);
    std::vector<std::string> lines = run_noting_failure(cases[i].command, "RC" + n + ".TXT");
    commands.insert(commands.end(), lines.begin(), lines.end());
    commands.push_back("VIDDUMP S" + n + ".BIN");
    typing.push_back(pause_seconds("0.8"));
    typing.push_back(type_text(cases[i].reply));
    typing.push_back(press_keys("Return"));
    typing.push_back(wait_for_file("S" + n + ".BIN"));
  }
  ASSERT_EQ(bench.run(commands, typing), 0);
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].label);
    std::string n = std::to_string(i);
    EXPECT_TRUE(bench.exists("RC" + n + ".TXT"));
    VideoImage video(bench.get("S" + n + ".BIN"));
    ASSERT_TRUE(video.complete());
    std::string screen;
    for (int row = 1; row <= 25; ++row) screen += video.row(0, row);
    EXPECT_NE(screen.find(cases[i].reply + " could not be written.  No macro was recorded."), std::string::npos);
    EXPECT_EQ(screen.find("Please type"), std::string::npos);
  }
  EXPECT_FALSE(bench.exists("SUB/M.DAT"));
  EXPECT_FALSE(bench.exists(deep_on_host + "/M.DAT"));
  EXPECT_FALSE(bench.exists("NEW.DAT"));
  EXPECT_EQ(bench.get("OLD.DAT"), "o`l`d`");
}

}  // namespace
