// KEYFEED.COM on FreeDOS under QEMU, where the DOS kernel, its shell and a
// real BIOS matter: IF ERRORLEVEL read at once (no redirection opened
// before it), the blank a redirection leaves in the command tail, the
// critical error of an empty drive, the ring as SeaBIOS keeps it.
#include <gtest/gtest.h>

#include <iterator>

#include "tests/expectations/help_pages.h"
#include "tests/expectations/injection_cases.h"
#include "tests/freedos/freedos_bench.h"

namespace {

class KeyfeedOnFreedos : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string missing = FreedosBench::missing_tools();
    if (!missing.empty()) GTEST_SKIP() << missing;
  }
};

// The name from a tail with a blank stands as typed, and the shell keeps
// the blank before ">" in the tail; without that blank the tail holds no
// blank and the name is upper-cased. The exit code is 1 exactly when the
// macro can not be located, an empty drive B: included, whose critical
// error KEYFEED answers itself: DOS asks nothing on the screen. FreeCOM,
// like DOSBox, opens an IF line's redirection before it tests the IF, so
// the file an IF writes to is there either way and tells by what it holds.
TEST_F(KeyfeedOnFreedos, MissingMacroIsReportedWithExitCode1) {
  const struct {
    const char* tail;
    const char* shown;  // nullptr: no message
  } cases[] = {
      {"x.dat >", "x.dat"},
      {"x.dat>", "X.DAT"},
      {"Sub\\Mac.Dat >", "Sub\\Mac.Dat"},
      {"NODIR\\M.DAT>", "NODIR\\M.DAT"},
      {"b:m.dat>", "B:M.DAT"},
      {"B:\\MACROS\\M.DAT /N+ >", "B:\\MACROS\\M.DAT"},
      {"M.DAT >", nullptr},
      {"EMPTY.DAT>", nullptr},
      {"/C+ >", nullptr},
      {"A/B.DAT>", nullptr},
  };
  FreedosBench bench;
  bench.put("M.DAT", "m`");
  bench.put("EMPTY.DAT", "");
  std::vector<std::string> commands = {"cls"};
  for (size_t i = 0; i < std::size(cases); ++i) {
    std::string n = std::to_string(i);
    commands.push_back(std::string("KEYFEED ") + cases[i].tail + "OUT" + n + ".TXT");
    commands.push_back("if errorlevel 1 echo failed>RC" + n + ".TXT");
  }
  commands.push_back("VIDDUMP");
  ASSERT_EQ(bench.run(commands), 0) << bench.log();
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].tail);
    std::string n = std::to_string(i);
    std::string expected = cases[i].shown ? std::string("\r\n") + cases[i].shown + " can not be located\r\n\r\n" : "";
    EXPECT_EQ(bench.get("OUT" + n + ".TXT"), expected);
    EXPECT_EQ(bench.get("RC" + n + ".TXT"), cases[i].shown ? "failed\r\n" : "");
  }
  VideoImage video(bench.get("VID.BIN"));
  ASSERT_TRUE(video.complete());
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(video.trimmed_row(0, row), "") << "row " << row;
}

// The macro is loaded from slot 1 and the next program reads exactly the
// loaded words through SeaBIOS's int 16h.
TEST_F(KeyfeedOnFreedos, LoadsMacroKeysThatTheNextProgramReads) {
  FreedosBench bench;
  const std::vector<InjectionCase>& cases = injection_cases();
  bench.put("PRESET.BIN", keyboard_preset(0x00, 0x22, 0x26, std::vector<uint16_t>(16, kUntouched)));
  std::vector<std::string> commands;
  for (size_t i = 0; i < cases.size(); ++i) {
    std::string n = std::to_string(i);
    bench.put("M" + n + ".DAT", cases[i].macro);
    commands.insert(commands.end(),
                    {"KEYSET PRESET.BIN", "KEYFEED M" + n + ".DAT", "BDADUMP B" + n + ".BIN", "KEYREAD K" + n + ".BIN"});
  }
  ASSERT_EQ(bench.run(commands), 0) << bench.log();
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].label);
    std::string n = std::to_string(i);
    BdaImage bda(bench.get("B" + n + ".BIN"));
    ASSERT_TRUE(bda.complete());
    EXPECT_EQ(bda.word(kHead), kRingStart);
    EXPECT_EQ(bda.word(kTail), kRingStart + 2 * cases[i].loaded.size());
    for (size_t slot = 0; slot < 16; ++slot) {
      uint16_t expected = slot < cases[i].loaded.size() ? cases[i].loaded[slot] : kUntouched;
      EXPECT_EQ(bda.word(static_cast<uint16_t>(kRingStart + 2 * slot)), expected) << "slot " << slot + 1;
    }
    EXPECT_EQ(bench.get("K" + n + ".BIN"), key_word_bytes(cases[i].loaded));
  }
}

// A ring moved to 40:80/40:82 is used by SeaBIOS too: KEYFEED loads into
// it, never its last slot, and the keys come out of int 16h; the standard
// ring's bytes and the video mode stay as they were.
TEST_F(KeyfeedOnFreedos, LoadsIntoARingMovedByAnotherProgram) {
  FreedosBench bench;
  bench.put("M.DAT", letters_macro(20));
  bench.put("STD.BIN", ring_bounds(0x1E, 0x3E));
  std::vector<uint16_t> keys = letters_words(20);
  const std::vector<MovedRingCase>& cases = moved_ring_cases();
  std::vector<std::string> commands;
  for (size_t i = 0; i < cases.size(); ++i) {
    std::string n = std::to_string(i);
    bench.put("R" + n + ".BIN", ring_bounds(cases[i].start, cases[i].end));
    commands.insert(commands.end(), {"RINGSET R" + n + ".BIN", "BDADUMP BEFORE" + n + ".BIN", "KEYFEED M.DAT",
                                     "BDADUMP AFTER" + n + ".BIN", "KEYREAD K" + n + ".BIN", "RINGSET STD.BIN"});
  }
  ASSERT_EQ(bench.run(commands), 0) << bench.log();
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].label);
    std::string n = std::to_string(i);
    BdaImage before(bench.get("BEFORE" + n + ".BIN"));
    BdaImage after(bench.get("AFTER" + n + ".BIN"));
    ASSERT_TRUE(before.complete());
    ASSERT_TRUE(after.complete());
    ASSERT_EQ(before.word(0x80), cases[i].start);
    EXPECT_EQ(after.word(kHead), cases[i].start);
    EXPECT_EQ(after.word(kTail), cases[i].start + 2 * cases[i].loaded);
    for (uint16_t offset = kRingStart; offset < 0x3E; ++offset)
      EXPECT_EQ(after.byte(offset), before.byte(offset)) << "40:" << std::hex << offset;
    EXPECT_EQ(after.byte(0x49), before.byte(0x49));
    EXPECT_EQ(bench.get("K" + n + ".BIN"),
              key_word_bytes(std::vector<uint16_t>(keys.begin(), keys.begin() + cases[i].loaded)));
  }
}

// Help: the usage page, a key wait that a key typed at the keyboard ends,
// then the notice page; the lock state is left alone and the key taken.
// SNAPVID keeps the usage page in display page 1.
TEST_F(KeyfeedOnFreedos, HelpShowsBothPagesAndWaitsForATypedKey) {
  FreedosBench bench;
  bench.put("PRESET.BIN", keyboard_preset(0x20, 0x1E, 0x1E, {}));
  const std::vector<std::string>& usage = expected_keyfeed_usage_page();
  ASSERT_EQ(bench.run({"KEYSET PRESET.BIN", "SNAPVID", "KEYFEED /?", "VIDDUMP", "BDADUMP", "KEYREAD"},
                      {screen_shows(usage[usage.size() - 2]), press("spc")}),
            0)
      << bench.log();
  VideoImage video(bench.get("VID.BIN"));
  ASSERT_TRUE(video.complete());
  for (size_t i = 0; i < usage.size(); ++i)
    EXPECT_EQ(video.row(1, static_cast<int>(i + 1)), usage[i] + std::string(80 - usage[i].size(), ' '))
        << "usage row " << i + 1;
  std::vector<std::string> notice = source_text_lines("common/notice_terms.txt");
  for (const std::string& line : source_text_lines("common/notice_disclaimer.txt")) notice.push_back(line);
  ASSERT_EQ(notice.size(), kKeyfeedNoticeLines);
  for (size_t i = 0; i < notice.size(); ++i)
    EXPECT_EQ(video.row(0, static_cast<int>(i + 1)), notice[i] + std::string(80 - notice[i].size(), ' '))
        << "notice row " << i + 1;
  BdaImage bda(bench.get("BDA.BIN"));
  ASSERT_TRUE(bda.complete());
  EXPECT_EQ(bda.byte(kStatus) & 0x60, 0x20);
  EXPECT_EQ(bench.get("KEYS.BIN"), "");
}

// FreeDOS, like any DOS, hands out an extended key's 00h first and keeps
// its scan code for the next console read: the help's wait takes both.
TEST_F(KeyfeedOnFreedos, HelpKeyWaitTakesAnExtendedKeyWhole) {
  FreedosBench bench;
  bench.put("PRESET.BIN", keyboard_preset(0x00, 0x1E, 0x22, {0x3B00, 0x2D78}));
  ASSERT_EQ(bench.run({"KEYSET PRESET.BIN", "KEYFEED /?", "KEYFEED /?", "KEYREAD"}), 0) << bench.log();
  EXPECT_EQ(bench.get("KEYS.BIN"), "");
}

}  // namespace
