// KEYFEED.COM in DOSBox: what it leaves in the BIOS data area, what the
// next program reads, what it prints, and its help pages on the screen.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/e2e/dosbox_bench.h"
#include "tests/expectations/help_pages.h"
#include "tests/expectations/injection_cases.h"

namespace {

class KeyfeedInDosbox : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string missing = DosBench::missing_tools(false);
    if (!missing.empty()) GTEST_SKIP() << missing;
  }
  // Presets an empty buffer of marked slots and the status byte, then runs.
  void run_after_preset(uint8_t status, const std::vector<std::string>& commands) {
    bench.put("PRESET.BIN", keyboard_preset(status, kRingStart, kRingStart, std::vector<uint16_t>(16, kUntouched)));
    std::vector<std::string> all = {"KEYSET PRESET.BIN"};
    all.insert(all.end(), commands.begin(), commands.end());
    ASSERT_EQ(bench.run(all), 0);
  }
  DosBench bench;
};

// The macro file is loaded into the ring from slot 1: head at 1Eh, tail one
// word past the last key, later slots as they were; the next program reads
// exactly the loaded words.
TEST_F(KeyfeedInDosbox, LoadsMacroKeysThatTheNextProgramReads) {
  for (const InjectionCase& c : injection_cases()) {
    SCOPED_TRACE(c.label);
    DosBench fresh;
    fresh.put("M.DAT", c.macro);
    fresh.put("PRESET.BIN", keyboard_preset(0x00, 0x22, 0x26, std::vector<uint16_t>(16, kUntouched)));
    ASSERT_EQ(fresh.run({"KEYSET PRESET.BIN", "KEYFEED M.DAT", "BDADUMP", "KEYREAD"}), 0);
    BdaImage bda(fresh.get("BDA.BIN"));
    ASSERT_TRUE(bda.complete());
    EXPECT_EQ(bda.word(kHead), kRingStart);
    EXPECT_EQ(bda.word(kTail), kRingStart + 2 * c.loaded.size());
    for (size_t slot = 0; slot < 16; ++slot) {
      uint16_t expected = slot < c.loaded.size() ? c.loaded[slot] : kUntouched;
      EXPECT_EQ(bda.word(static_cast<uint16_t>(kRingStart + 2 * slot)), expected) << "slot " << slot + 1;
    }
    EXPECT_EQ(fresh.get("KEYS.BIN"), key_word_bytes(c.loaded));
  }
}

// Each switch changes its own bit of 40:17 and no other, empties the
// buffer, and loads nothing (no macro name is taken from a switch).
TEST_F(KeyfeedInDosbox, LockSwitchesChangeOnlyTheirStatusBit) {
  struct LockCase {
    const char* tail;
    uint8_t before;
    uint8_t after;
  };
  const LockCase cases[] = {
      {"/C+", 0x00, 0x40}, {"/C+", 0x9F, 0xDF}, {"/C-", 0xFF, 0xBF}, {"/C-", 0x40, 0x00},
      {"/N+", 0x00, 0x20}, {"/N+", 0xCF, 0xEF}, {"/N-", 0xFF, 0xDF}, {"/n-", 0x20, 0x00},
      {"/C+ /N+", 0x03, 0x63}, {"/C+/C-", 0x00, 0x00}, {"/N+ /N-", 0x20, 0x00},
  };
  for (const LockCase& c : cases) {
    SCOPED_TRACE(c.tail);
    DosBench fresh;
    fresh.put("KEYFEED.DAT", "z`");
    fresh.put("PRESET.BIN", keyboard_preset(c.before, 0x1E, 0x22, {0x1C0D, 0x3920}));
    ASSERT_EQ(fresh.run({"KEYSET PRESET.BIN", std::string("KEYFEED ") + c.tail, "BDADUMP", "KEYREAD"}), 0);
    BdaImage bda(fresh.get("BDA.BIN"));
    ASSERT_TRUE(bda.complete());
    EXPECT_EQ(bda.byte(kStatus), c.after);
    EXPECT_EQ(bda.word(kHead), kRingStart);
    EXPECT_EQ(bda.word(kTail), kRingStart);
    EXPECT_EQ(fresh.get("KEYS.BIN"), "");
  }
}

// Without a tail the default macro KEYFEED.DAT is loaded.
TEST_F(KeyfeedInDosbox, LoadsDefaultMacroWithoutTail) {
  bench.put("KEYFEED.DAT", "o`k`");
  run_after_preset(0x00, {"KEYFEED", "KEYREAD"});
  EXPECT_EQ(bench.get("KEYS.BIN"), key_word_bytes({0x006F, 0x006B}));
}

// The bell goes to the video BIOS, so standard output holds only the lines;
// the name is upper-cased unless a blank follows it in the tail.
TEST_F(KeyfeedInDosbox, ReportsMissingMacroFileOnStandardOutput) {
  struct MissingCase {
    const char* tail;
    const char* shown;
  };
  const MissingCase cases[] = {
      {"x.dat", "X.DAT"},
      {"x.dat /C+", "x.dat"},
      {"Sub\\Mac.Dat", "SUB\\MAC.DAT"},
  };
  for (const MissingCase& c : cases) {
    SCOPED_TRACE(c.tail);
    DosBench fresh;
    ASSERT_EQ(fresh.run({std::string("KEYFEED ") + c.tail + " >OUT.TXT", "KEYREAD"}), 0);
    EXPECT_EQ(fresh.get("OUT.TXT"), std::string("\r\n") + c.shown + " can not be located\r\n\r\n");
    EXPECT_EQ(fresh.get("KEYS.BIN"), "");
  }
}

// KEYFEED only reads: a wildcard name that the probe finds present is not
// opened as a file, and no file of that name is created on the drive.
TEST_F(KeyfeedInDosbox, WildcardNamesCreateNoFile) {
  bench.put("A.DAT", "a`");
  run_after_preset(0x00, {"KEYFEED *.dat", "KEYFEED A*.DAT", "KEYREAD"});
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(bench.drive()))
    names.push_back(entry.path().filename().string());
  for (const std::string& name : names) EXPECT_EQ(name.find_first_of("*?"), std::string::npos) << name;
  EXPECT_EQ(bench.get("A.DAT"), "a`");
  EXPECT_EQ(bench.get("KEYS.BIN"), "");
}

// The keys a macro loads reach the DOS shell: a nested COMMAND reads them as
// typed, makes the directory and exits back into the batch file.
TEST_F(KeyfeedInDosbox, MacroTypesCommandsIntoTheShell) {
  bench.put("SHELL.DAT", "M`D` `M`A`D`E`\r`E`X`I`T`\r`");
  run_after_preset(0x00, {"KEYFEED SHELL.DAT", "COMMAND", "KEYREAD"});
  EXPECT_TRUE(bench.exists("MADE"));
  EXPECT_EQ(bench.get("KEYS.BIN"), "");
}

// Help: the usage page, a key wait ended by the key typed ahead, then the
// notice page. SNAPVID keeps the usage page in display page 1 at the moment
// KEYFEED first polls for the key.
TEST_F(KeyfeedInDosbox, HelpShowsBothPagesAndTakesTheWaitingKey) {
  bench.put("PRESET.BIN", keyboard_preset(0x20, 0x1E, 0x20, {0x1C0D}));
  ASSERT_EQ(bench.run({"KEYSET PRESET.BIN", "SNAPVID", "KEYFEED /?", "VIDDUMP", "BDADUMP", "KEYREAD"}), 0);
  VideoImage video(bench.get("VID.BIN"));
  ASSERT_TRUE(video.complete());
  const std::vector<std::string>& usage = expected_keyfeed_usage_page();
  for (size_t i = 0; i < usage.size(); ++i) {
    EXPECT_EQ(video.row(1, static_cast<int>(i + 1)), usage[i] + std::string(80 - usage[i].size(), ' '))
        << "usage row " << i + 1;
    EXPECT_EQ(video.attributes(1, static_cast<int>(i + 1)), std::string(80, '\x07'));
  }
  std::vector<std::string> notice = source_text_lines("common/notice_terms.txt");
  for (const std::string& line : source_text_lines("common/notice_disclaimer.txt")) notice.push_back(line);
  ASSERT_EQ(notice.size(), kKeyfeedNoticeLines);
  for (size_t i = 0; i < notice.size(); ++i)
    EXPECT_EQ(video.row(0, static_cast<int>(i + 1)), notice[i] + std::string(80 - notice[i].size(), ' '))
        << "notice row " << i + 1;
  for (size_t blank : expected_keyfeed_notice_blank_lines())
    EXPECT_EQ(video.trimmed_row(0, static_cast<int>(blank + 1)), "");
  BdaImage bda(bench.get("BDA.BIN"));
  ASSERT_TRUE(bda.complete());
  EXPECT_EQ(bda.byte(kStatus), 0x20);
  EXPECT_EQ(bench.get("KEYS.BIN"), "");
}

// Programs that enlarge the keyboard buffer move the ring and record its
// bounds at 40:80 and 40:82; KEYFEED loads the macro inside that ring, never
// its last slot, and leaves the standard ring's bytes and the rest of the
// data area alone.
TEST_F(KeyfeedInDosbox, LoadsIntoARingMovedByAnotherProgram) {
  std::string macro = letters_macro(20);
  std::vector<uint16_t> keys = letters_words(20);
  for (const MovedRingCase& c : moved_ring_cases()) {
    SCOPED_TRACE(c.label);
    DosBench fresh;
    fresh.put("M.DAT", macro);
    fresh.put("RING.BIN", ring_bounds(c.start, c.end));
    fresh.put("STD.BIN", ring_bounds(0x1E, 0x3E));
    ASSERT_EQ(fresh.run({"RINGSET", "BDADUMP BEFORE.BIN", "KEYFEED M.DAT", "BDADUMP", "KEYREAD", "RINGSET STD.BIN"}),
              0);
    BdaImage before(fresh.get("BEFORE.BIN"));
    BdaImage after(fresh.get("BDA.BIN"));
    ASSERT_TRUE(before.complete());
    ASSERT_TRUE(after.complete());
    ASSERT_EQ(before.word(0x80), c.start);
    EXPECT_EQ(after.word(kHead), c.start);
    EXPECT_EQ(after.word(kTail), c.start + 2 * c.loaded);
    for (uint16_t offset = kRingStart; offset < 0x3E; ++offset)
      EXPECT_EQ(after.byte(offset), before.byte(offset)) << "40:" << std::hex << offset;
    EXPECT_EQ(after.byte(0x49), before.byte(0x49));  // the video mode
    EXPECT_EQ(fresh.get("KEYS.BIN"), key_word_bytes(std::vector<uint16_t>(keys.begin(), keys.begin() + c.loaded)));
  }
}

// A batch file can tell a missing macro by its exit code: 1 after "can not
// be located" (a missing directory included), 0 on every other path.
TEST_F(KeyfeedInDosbox, ExitCodeTellsABatchFileTheMacroWasMissing) {
  const struct {
    const char* tail;
    bool exit_code_1;
  } cases[] = {
      {"?", false},  // first: the other runs empty the buffer that ends its wait
      {"MISSING.DAT", true}, {"NODIR\\M.DAT", true}, {"M.DAT", false}, {"EMPTY.DAT", false},
      {"/C+", false},        {"A/B.DAT", false},
  };
  bench.put("M.DAT", "m`");
  bench.put("EMPTY.DAT", "");
  bench.put("PRESET.BIN", keyboard_preset(0x00, 0x1E, 0x20, {0x3920}));  // ends the help's wait
  std::vector<std::string> commands = {"KEYSET PRESET.BIN"};
  for (size_t i = 0; i < std::size(cases); ++i) {
    std::vector<std::string> lines =
        run_noting_failure(std::string("KEYFEED ") + cases[i].tail + " >OUT.TXT", "RC" + std::to_string(i) + ".TXT");
    commands.insert(commands.end(), lines.begin(), lines.end());
  }
  ASSERT_EQ(bench.run(commands), 0);
  for (size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(bench.exists("RC" + std::to_string(i) + ".TXT"), cases[i].exit_code_1) << cases[i].tail;
}

// The help's key wait takes an extended key whole. DOS hands out its 00h
// and keeps the scan code for the next console read, so a wait that left
// it behind would end the second help's wait and leave the "x" waiting.
TEST_F(KeyfeedInDosbox, HelpKeyWaitTakesAnExtendedKeyWhole) {
  bench.put("PRESET.BIN", keyboard_preset(0x00, 0x1E, 0x22, {0x3B00, 0x2D78}));
  ASSERT_EQ(bench.run({"KEYSET PRESET.BIN", "KEYFEED /?", "KEYFEED /?", "KEYREAD"}), 0);
  EXPECT_EQ(bench.get("KEYS.BIN"), "");
}

}  // namespace
