// KEYTAPER.COM on FreeDOS under QEMU: keys typed at the keyboard (QEMU's
// PS/2 keyboard and SeaBIOS's int 09h/16h), each only once KEYTAPER waits
// for it; the file it writes and its screen; DOS's own critical-error
// prompt for an empty drive; the help's key wait.
#include <gtest/gtest.h>

#include "tests/expectations/help_pages.h"
#include "tests/expectations/recording_screen.h"
#include "tests/freedos/freedos_bench.h"

namespace {

struct TypedKey {
  const char* qemu_name;
  int code;
};

struct RecordingCase {
  const char* label;
  std::string reply;  // typed at the file name prompt
  std::string name;   // the name KEYTAPER uses
  std::vector<TypedKey> keys;
  std::string file_bytes;
  std::vector<uint16_t> key_words;  // what KEYFEED then loads
};

const std::vector<RecordingCase>& recording_cases() {
  static const std::vector<RecordingCase> cases = {
      {"named file, character and function keys", "t.dat", "t.dat",
       {{"a", 97}, {"shift-b", 66}, {"f1", -59}, {"5", 53}},
       std::string("a`B`\0;`5`", 9), {0x0061, 0x0042, 0x3B00, 0x0035}},
      {"default file, enter, cursor and control keys", "", "KEYFEED.DAT",
       {{"ret", 13}, {"up", -72}, {"ctrl-a", 1}},
       std::string("\r`\0H`\x01`", 7), {0x000D, 0x4800, 0x0001}},
  };
  return cases;
}

// The row-18 count as it stands while n keys remain.
std::string remaining_shown(int n) { return "Remaining:  " + std::string(10, ' ') + number_text(n); }

// The name at the prompt, then each key once KEYTAPER shows the count of
// the keys before it and waits in int 16h (it throws away keys that come
// before it asks), then "~".
std::vector<KeyStep> typing_for(const RecordingCase& c) {
  std::vector<KeyStep> steps = type_at_prompt(kPrompt, c.reply);
  steps.push_back(press("ret"));
  for (size_t k = 0; k <= c.keys.size(); ++k) {
    steps.push_back(screen_shows(remaining_shown(15 - static_cast<int>(k))));
    steps.push_back(key_awaited());
    steps.push_back(press(k < c.keys.size() ? c.keys[k].qemu_name : "shift-grave_accent"));
  }
  return steps;
}

class KeytaperOnFreedos : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string missing = FreedosBench::missing_tools();
    if (!missing.empty()) GTEST_SKIP() << missing;
  }
};

// The recorded file, the recording screen as the BIOS shows it, and what
// KEYFEED loads from the file and the next program reads.
TEST_F(KeytaperOnFreedos, RecordsTypedKeysThatKeyfeedPlaysBack) {
  for (const RecordingCase& c : recording_cases()) {
    SCOPED_TRACE(c.label);
    FreedosBench bench;
    ASSERT_EQ(bench.run({"KEYTAPER", "if errorlevel 1 echo failed>RC.TXT", "VIDDUMP", "KEYFEED " + c.name, "KEYREAD"},
                        typing_for(c)),
              0)
        << bench.log();
    EXPECT_EQ(bench.get(c.name), c.file_bytes);
    EXPECT_EQ(bench.get("RC.TXT"), "");
    EXPECT_EQ(bench.get("KEYS.BIN"), key_word_bytes(c.key_words));

    ExpectedScreen screen = expected_recording_start(c.reply, c.reply.empty());
    for (size_t k = 0; k < c.keys.size(); ++k) expect_key_shown(screen, static_cast<int>(k + 1), c.keys[k].code);
    expect_macro_text_shown(screen, c.file_bytes);
    expect_completion(screen, c.name);
    VideoImage video(bench.get("VID.BIN"));
    ASSERT_TRUE(video.complete());
    for (int row = 1; row <= 25; ++row) EXPECT_EQ(video.trimmed_row(0, row), screen.row(row)) << "row " << row;
  }
}

// The lock switches reach the BIOS's own keyboard handling: after
// KEYFEED /C+ a letter typed at the keyboard comes as a capital, after /C-
// as typed, and Num Lock turns the keypad's 7 into a digit.
TEST_F(KeytaperOnFreedos, LocksSetByKeyfeedChangeWhatTheKeyboardTypes) {
  const struct {
    const char* switches;
    std::string recorded;
  } cases[] = {
      {"/C+ /N+", "A`7`"},
      {"/C- /N-", std::string("a`\0G`", 5)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.switches);
    FreedosBench bench;
    std::vector<KeyStep> typing = type_at_prompt(kPrompt, "1");  // a name Caps Lock leaves alone
    typing.push_back(press("ret"));
    const char* keys[] = {"a", "kp_7", "shift-grave_accent"};
    for (int k = 0; k < 3; ++k)
      typing.insert(typing.end(), {screen_shows(remaining_shown(15 - k)), key_awaited(), press(keys[k])});
    ASSERT_EQ(bench.run({std::string("KEYFEED ") + c.switches, "KEYTAPER"}, typing), 0) << bench.log();
    EXPECT_EQ(bench.get("1"), c.recorded);
  }
}

// KEYTAPER's check of a name on an empty drive B: meets DOS's own
// critical-error prompt; answered with Fail each time it asks, the name is
// refused at once:
// the failure line, exit code 1, no key asked for.
TEST_F(KeytaperOnFreedos, ANameOnAnEmptyDriveIsRefusedOnceDosFailsTheCall) {
  FreedosBench bench;
  std::vector<KeyStep> typing = type_at_prompt(kPrompt, "b:m.dat");
  typing.insert(typing.end(),
                {press("ret"), answer_each("(F)ail?", "f", "b:m.dat could not be written.  No macro was recorded.")});
  ASSERT_EQ(bench.run({"KEYTAPER", "if errorlevel 1 echo failed>RC.TXT", "VIDDUMP"}, typing), 0) << bench.log();
  EXPECT_EQ(bench.get("RC.TXT"), "failed\r\n");
  VideoImage video(bench.get("VID.BIN"));
  ASSERT_TRUE(video.complete());
  std::string screen;
  for (int row = 1; row <= 25; ++row) screen += video.row(0, row);
  EXPECT_NE(screen.find("b:m.dat could not be written.  No macro was recorded."), std::string::npos) << screen;
  EXPECT_EQ(screen.find("Please type"), std::string::npos);
}

// Help: the usage page, the key wait ended by a key typed at the keyboard,
// then the notice page; the key is taken.
TEST_F(KeytaperOnFreedos, HelpShowsBothPagesAndWaitsForATypedKey) {
  FreedosBench bench;
  const std::vector<std::string>& usage = expected_keytaper_usage_page();
  ASSERT_EQ(bench.run({"SNAPVID", "KEYTAPER /?", "VIDDUMP", "KEYREAD"}, {screen_shows(usage.back()), press("spc")}), 0)
      << bench.log();
  VideoImage video(bench.get("VID.BIN"));
  ASSERT_TRUE(video.complete());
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
  EXPECT_EQ(bench.get("KEYS.BIN"), "");
}

}  // namespace
