// KEYTAPER.COM in DOSBox, driven by keys typed into the DOSBox window: the
// macro file it writes, its screen, and the round trip through KEYFEED.
#include <gtest/gtest.h>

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

// Row 11 shows the macro text written through the console: a CR in it
// sends the rest back to column 1.
void expect_macro_text_shown(ExpectedScreen& s, const std::string& macro) {
  int column = 5;
  for (char ch : macro) {
    if (ch == '\r') {
      column = 1;
      continue;
    }
    s.put(11, column++, std::string(1, ch));
  }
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

}  // namespace
