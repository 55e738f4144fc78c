// KEYSPOOL.COM in DOSBox: each way of reading the keyboard gets every key
// of a long macro in order (SPOOLRD, whose watchdog ends a reader that got
// too few), the prompt of a nested shell, going resident and leaving, and
// what it says and ends with.
#include <gtest/gtest.h>

#include <iostream>
#include <string>
#include <vector>

#include "tests/e2e/dosbox_bench.h"
#include "tests/expectations/keyspool_cases.h"

namespace {

std::string macro_of(const std::string& keys) { return spool_macro_of(keys); }
std::string answers(int questions) { return installer_answers(questions); }
std::vector<uint16_t> words_of(const std::string& keys) { return plain_words(keys); }

class KeyspoolInDosbox : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string missing = DosBench::missing_tools(false);
    if (!missing.empty()) GTEST_SKIP() << missing;
  }
  DosBench bench;
};

// 200 keys through each way of reading, each in a DOSBox of its own (the
// polling readers take about 22 s each, so they run side by side).
class KeyspoolReaderInDosbox : public ::testing::TestWithParam<SpoolReader> {
 protected:
  void SetUp() override {
    std::string missing = DosBench::missing_tools(false);
    if (!missing.empty()) GTEST_SKIP() << missing;
  }
};

TEST_P(KeyspoolReaderInDosbox, GetsEveryKeyInOrder) {
  DosBench bench;
  bench.put("M.DAT", macro_of(answers(20)));
  ASSERT_EQ(bench.run({"KEYSPOOL M.DAT > NUL", std::string("SPOOLRD ") + GetParam().mode + " 200", "KEYSPOOL /U > NUL"}),
            0);
  EXPECT_EQ(bench.get("KEYS.BIN"), key_word_bytes(reader_words(GetParam(), answers(20)))) << GetParam().way;
}

INSTANTIATE_TEST_SUITE_P(Readers, KeyspoolReaderInDosbox, ::testing::ValuesIn(spool_readers()),
                         [](const ::testing::TestParamInfo<SpoolReader>& info) {
                           return std::string("Mode") + info.param.mode;
                         });

TEST_F(KeyspoolInDosbox, TypesLinesAtTheDosPromptOfANestedShell) {
  bench.put("M.DAT", macro_of("echo one>>OUT.TXT\recho two>>OUT.TXT\recho three>>OUT.TXT\rexit\r"));
  ASSERT_EQ(bench.run({"KEYSPOOL M.DAT > NUL", "COMMAND", "KEYSPOOL > LEFT.TXT"}), 0);
  EXPECT_EQ(bench.get("OUT.TXT"), "one\r\ntwo\r\nthree\r\n");
  EXPECT_EQ(bench.get("LEFT.TXT"), "KEYSPOOL is resident, 0 keys left.\r\n");
}

TEST_F(KeyspoolInDosbox, ExtendedKeysAndScanCodesAboveEightyFour) {
  // F1, Up, F11 (85h), F12 (86h), Alt+F12 (8Bh).
  std::vector<uint16_t> keys = {0x3B00, 0x4800, 0x8500, 'a', 0x8600, 0x8B00, 'b'};
  std::string macro;
  for (uint16_t k : keys) macro += (k & 0xFF) ? std::string(1, static_cast<char>(k)) + "`" : std::string(1, '\0') + static_cast<char>(k >> 8) + "`";
  bench.put("M.DAT", macro + macro);
  ASSERT_EQ(bench.run({"KEYSPOOL M.DAT > NUL", "SPOOLRD E 7 ENH.BIN", "SPOOLRD B 4 STD.BIN"}), 0);
  keys[3] = 0x1E61;
  keys[6] = 0x3062;
  EXPECT_EQ(bench.get("ENH.BIN"), key_word_bytes(keys));
  // Service 00h never hands out the keys only an enhanced keyboard has.
  EXPECT_EQ(bench.get("STD.BIN"), key_word_bytes({0x3B00, 0x4800, 0x1E61, 0x3062}));
}

// The trailer gives KEYSPOOL its pauses and the backquote key; KEYFEED
// reads the same file as if it had none.
TEST_F(KeyspoolInDosbox, TrailerWithPausesAndABackquoteAndKeyfeedUnchanged) {
  bench.put("M.DAT", "d`i`r``SPOOL W2,9 W4,18 B4`x`");
  bench.put("PLAIN.DAT", "d`i`r`");
  ASSERT_EQ(bench.run({"KEYSPOOL M.DAT > NUL", "SPOOLRD B 5 SPOOL.BIN", "KEYSPOOL /U > NUL",
                       "KEYFEED M.DAT", "KEYREAD FED.BIN", "KEYFEED PLAIN.DAT", "KEYREAD PLAIN.BIN"}),
            0);
  EXPECT_EQ(bench.get("SPOOL.BIN"), key_word_bytes(handed_words("dir`x")));
  EXPECT_EQ(bench.get("FED.BIN"), bench.get("PLAIN.BIN"));
  EXPECT_EQ(bench.get("FED.BIN"), key_word_bytes(words_of("dir")));
}

TEST_F(KeyspoolInDosbox, FeedsARingAnotherProgramMoved) {
  bench.put("RING.BIN", ring_bounds(0xA0, 0xB0));
  bench.put("STD.BIN", ring_bounds(0x1E, 0x3E));
  bench.put("M.DAT", macro_of(answers(20)));
  ASSERT_EQ(bench.run({"RINGSET", "KEYSPOOL M.DAT > NUL", "SPOOLRD H 200", "BDADUMP", "KEYSPOOL /U > NUL",
                       "RINGSET STD.BIN"}),
            0);
  EXPECT_EQ(bench.get("KEYS.BIN"), key_word_bytes(handed_words(answers(20))));
  BdaImage bda(bench.get("BDA.BIN"));
  ASSERT_TRUE(bda.complete());
  EXPECT_GE(bda.word(0x1C), 0xA0);
  EXPECT_LT(bda.word(0x1C), 0xB0);
}

// Going resident keeps one block of at most 1,280 bytes + 2 a key, frees
// the environment, answers KEYSPOOL alone, refuses a second load, and /U
// gives all of it back.
TEST_F(KeyspoolInDosbox, StaysResidentSmallAndLeavesCleanly) {
  bench.put("M.DAT", macro_of(answers(20)));
  std::vector<std::string> commands = {"MCBDUMP BEFORE.BIN", "KEYSPOOL M.DAT > INSTALL.TXT", "MCBDUMP RES.BIN",
                                       "KEYSPOOL > STATUS.TXT"};
  for (const std::string& line : run_noting_failure("KEYSPOOL M.DAT > AGAIN.TXT", "AGAIN.ERR")) commands.push_back(line);
  commands.push_back("KEYSPOOL /U > REMOVED.TXT");
  commands.push_back("MCBDUMP AFTER.BIN");
  for (const std::string& line : run_noting_failure("KEYSPOOL > GONE.TXT", "GONE.ERR")) commands.push_back(line);
  ASSERT_EQ(bench.run(commands), 0);
  EXPECT_EQ(bench.get("INSTALL.TXT"), "KEYSPOOL is resident, 200 keys left.\r\n");
  EXPECT_EQ(bench.get("STATUS.TXT"), "KEYSPOOL is resident, 200 keys left.\r\n");
  EXPECT_EQ(bench.get("AGAIN.TXT"), "KEYSPOOL is resident already; KEYSPOOL /U removes it.\r\n");
  EXPECT_TRUE(bench.exists("AGAIN.ERR"));
  EXPECT_EQ(bench.get("REMOVED.TXT"), "KEYSPOOL removed from memory.\r\n");
  EXPECT_EQ(bench.get("GONE.TXT"), "KEYSPOOL is not resident.\r\n");
  EXPECT_TRUE(bench.exists("GONE.ERR"));

  EXPECT_EQ(resident_block_problem(memory_blocks(bench.get("RES.BIN")), 2 * 200), "");
  for (const MemoryBlock& b : memory_blocks(bench.get("AFTER.BIN"))) EXPECT_NE(b.name, "KEYSPOOL");
}

// 20 keys with 0, 3 and 20 waits: the block stays within 1,280 bytes and
// the slots and texts; the sizes go to the test's log.
TEST_F(KeyspoolInDosbox, TheResidentBlockGrowsByTheSlotsAndTextsAlone) {
  ASSERT_EQ(bench.run(put_waits_macros(bench)), 0);
  EXPECT_EQ(waits_blocks_problem(bench, std::cout), "");
}

// After a program that hooks int 16h (HOOK16) has gone resident over it,
// /U can not unhook KEYSPOOL without unhooking that program too: it stops
// the feeding, stays, and ends with exit code 2.
TEST_F(KeyspoolInDosbox, RemovalRefusedAfterAnotherProgramHookedOnlyStops) {
  bench.put("M.DAT", macro_of(answers(20)));
  ASSERT_EQ(bench.run({"KEYSPOOL M.DAT > NUL", "SPOOLRD B 3", "HOOK16", "KEYSPOOL /U > STOP.TXT",
                       "if errorlevel 3 goto done", "if errorlevel 2 goto two", "goto done", ":two", "echo 2>TWO.TXT",
                       ":done", "KEYSPOOL > STATUS.TXT", "KEYREAD LEFT.BIN"}),
            0);
  EXPECT_EQ(bench.get("STOP.TXT"),
            "KEYSPOOL stopped feeding but stays in memory: a program loaded after it holds its interrupts.\r\n");
  EXPECT_TRUE(bench.exists("TWO.TXT"));
  EXPECT_EQ(bench.get("STATUS.TXT"), "KEYSPOOL is resident, feeding stopped by KEYSPOOL /U, 197 keys left.\r\n");
  EXPECT_EQ(bench.get("LEFT.BIN"), "");
}

TEST_F(KeyspoolInDosbox, CtrlBreakStopsTheFeeding) {
  bench.put("M.DAT", macro_of(answers(20)));
  ASSERT_EQ(bench.run({"KEYSPOOL M.DAT > NUL", "SPOOLRD B 5", "CTRLBRK", "KEYSPOOL > STATUS.TXT", "KEYREAD LEFT.BIN"}),
            0);
  EXPECT_EQ(bench.get("KEYS.BIN"), key_word_bytes(handed_words("answe")));
  EXPECT_EQ(bench.get("STATUS.TXT"), "KEYSPOOL is resident, feeding stopped by Ctrl+Break, 195 keys left.\r\n");
  EXPECT_EQ(bench.get("LEFT.BIN"), "");
}

// A poller gets 9 keys a second or more without a wait, and 500 keys in
// at most 60 ticks after a matched one (the rates go to the log).
TEST_F(KeyspoolInDosbox, APollerGetsItsKeysFastWithAndWithoutAWait) {
  for (const auto& f : poller_rate_files()) bench.put(f.first, f.second);
  ASSERT_EQ(bench.run(poller_rate_commands()), 0);
  EXPECT_EQ(poller_rate_problem(bench, std::cout), "");
  EXPECT_EQ(bench.get("P1.BIN"), key_word_bytes(handed_words(installer_answers(20))));
}

struct RefusalRow {
  const char* label;
  const char* name;
  const char* file;  // nullptr: no file
  std::string bytes;
  std::string output;
};

TEST_F(KeyspoolInDosbox, RefusesWhatItCanNotPlayWithExitCodeOne) {
  std::string over;
  for (int i = 0; i < 2001; ++i) over += "x`";
  const RefusalRow rows[] = {
      // The bell goes to the screen through the BIOS, not to the file.
      {"missing file", "M.DAT", nullptr, "", "\r\nM.DAT can not be located\r\n\r\n"},
      {"a device", "NUL.DAT", nullptr, "", "\r\nNUL.DAT can not be located\r\n\r\n"},
      {"empty file", "M.DAT", "M.DAT", "", "M.DAT holds no keys.\r\n"},
      {"over the limit", "M.DAT", "M.DAT", over, "M.DAT holds more than 2000 keys.\r\n"},
      {"an unknown switch", "/X", nullptr, "", "/X: unknown switch, see KEYSPOOL ?\r\n"},
  };
  for (const RefusalRow& row : rows) {
    SCOPED_TRACE(row.label);
    DosBench fresh;
    if (row.file) fresh.put(row.file, row.bytes);
    std::vector<std::string> commands = run_noting_failure(std::string("KEYSPOOL ") + row.name + " > OUT.TXT", "FAILED.TXT");
    commands.push_back("MCBDUMP");
    ASSERT_EQ(fresh.run(commands), 0);
    EXPECT_TRUE(fresh.exists("FAILED.TXT"));
    EXPECT_EQ(fresh.get("OUT.TXT"), row.output);
    for (const MemoryBlock& b : memory_blocks(fresh.get("MCBS.BIN"))) EXPECT_NE(b.name, "KEYSPOOL");
  }
}

}  // namespace

namespace {

// A spool macro written by KEYMACRO /S in a batch file, played by KEYSPOOL
// into a program that empties the buffer before each question.
TEST_F(KeyspoolInDosbox, PlaysASpoolMacroKeymacroWrote) {
  ASSERT_EQ(bench.run({"KEYMACRO M.DAT /S \"first answer\" Enter Wait:9 \"second one\" Enter ` Enter",
                       "KEYMACRO M.DAT > LIST.TXT", "KEYSPOOL M.DAT > NUL", "SPOOLRD L 26", "KEYSPOOL /U > NUL"}),
            0);
  EXPECT_EQ(bench.get("KEYS.BIN"), key_word_bytes(handed_words("first answer\rsecond one\r`\r")));
  std::string listing = bench.get("LIST.TXT");
  EXPECT_NE(listing.find("15 keys\r\nignored from byte 31 on: keys past the 15th\r\nKEYSPOOL plays, from key 14 on:\r\n"),
            std::string::npos)
      << listing;
  EXPECT_NE(listing.find("26 keys for KEYSPOOL\r\n"), std::string::npos) << listing;
}

}  // namespace

namespace {

class KeyspoolSceneInDosbox : public ::testing::TestWithParam<SpoolScene> {
 protected:
  void SetUp() override {
    std::string missing = DosBench::missing_tools(false);
    if (!missing.empty()) GTEST_SKIP() << missing;
  }
};

TEST_P(KeyspoolSceneInDosbox, LeavesItsFiles) {
  const SpoolScene& scene = GetParam();
  DosBench bench;
  for (const auto& f : scene.files) bench.put(f.first, f.second);
  ASSERT_EQ(bench.run(scene.commands), 0);
  for (const auto& f : scene.expected) EXPECT_EQ(bench.get(f.first), f.second) << f.first;
  for (const std::string& f : scene.present) EXPECT_TRUE(bench.exists(f)) << f;
  for (const std::string& f : scene.absent) EXPECT_FALSE(bench.exists(f)) << f;
}

INSTANTIATE_TEST_SUITE_P(Scenes, KeyspoolSceneInDosbox, ::testing::ValuesIn(spool_scenes()),
                         [](const ::testing::TestParamInfo<SpoolScene>& info) { return std::string(info.param.name); });

}  // namespace
