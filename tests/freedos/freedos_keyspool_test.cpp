// KEYSPOOL.COM on FreeDOS (a real DOS kernel and shell on SeaBIOS): each
// way of reading the keyboard gets every key of a long macro in order, the
// prompt of a nested FreeCOM, residence in the memory block list, /U and
// its refusal, the stop by Ctrl+Break (int 1Bh, as the BIOS calls it).
#include <gtest/gtest.h>

#include <iostream>
#include <string>
#include <vector>

#include "tests/expectations/keyspool_cases.h"
#include "tests/freedos/freedos_bench.h"

namespace {

class KeyspoolOnFreedos : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string missing = FreedosBench::missing_tools();
    if (!missing.empty()) GTEST_SKIP() << missing;
  }
};

// 200 keys through each way of reading: the readers that wait in one boot;
// each reader that polls (about 22 s) in a boot of its own.
void read_in_one_boot(const std::vector<SpoolReader>& readers) {
  FreedosBench bench;
  bench.put("M.DAT", spool_macro_of(installer_answers(20)));
  std::vector<std::string> commands;
  for (const SpoolReader& r : readers) {
    commands.push_back("KEYSPOOL M.DAT > NUL");
    commands.push_back(std::string("SPOOLRD ") + r.mode + " 200 K" + r.mode + ".BIN");
    commands.push_back("KEYSPOOL /U > NUL");
  }
  ASSERT_EQ(bench.run(commands), 0) << bench.log();
  for (const SpoolReader& r : readers)
    EXPECT_EQ(bench.get(std::string("K") + r.mode + ".BIN"), key_word_bytes(reader_words(r, installer_answers(20))))
        << r.way;
}

TEST_F(KeyspoolOnFreedos, ReadersThatWaitGetEveryKeyInOrder) {
  std::vector<SpoolReader> waiting;
  for (const SpoolReader& r : spool_readers())
    if (!r.polls) waiting.push_back(r);
  read_in_one_boot(waiting);
}

std::vector<SpoolReader> polling_readers() {
  std::vector<SpoolReader> polling;
  for (const SpoolReader& r : spool_readers())
    if (r.polls) polling.push_back(r);
  return polling;
}

class KeyspoolPollerOnFreedos : public ::testing::TestWithParam<SpoolReader> {
 protected:
  void SetUp() override {
    std::string missing = FreedosBench::missing_tools();
    if (!missing.empty()) GTEST_SKIP() << missing;
  }
};

TEST_P(KeyspoolPollerOnFreedos, GetsEveryKeyInOrder) { read_in_one_boot({GetParam()}); }

INSTANTIATE_TEST_SUITE_P(Readers, KeyspoolPollerOnFreedos, ::testing::ValuesIn(polling_readers()),
                         [](const ::testing::TestParamInfo<SpoolReader>& info) {
                           return std::string("Mode") + info.param.mode;
                         });

TEST_F(KeyspoolOnFreedos, TypesLinesAtThePromptOfANestedShell) {
  FreedosBench bench;
  bench.put("M.DAT", spool_macro_of("echo one>>OUT.TXT\recho two>>OUT.TXT\recho three>>OUT.TXT\rexit\r"));
  ASSERT_EQ(bench.run({"KEYSPOOL M.DAT > NUL", "COMMAND", "KEYSPOOL > LEFT.TXT"}), 0) << bench.log();
  EXPECT_EQ(bench.get("OUT.TXT"), "one\r\ntwo\r\nthree\r\n");
  EXPECT_EQ(bench.get("LEFT.TXT"), "KEYSPOOL is resident, 0 keys left.\r\n");
}

TEST_F(KeyspoolOnFreedos, StaysResidentSmallLeavesAndIsRefusedRemovalBehindAnotherHook) {
  FreedosBench bench;
  bench.put("M.DAT", spool_macro_of(installer_answers(20)));
  ASSERT_EQ(bench.run({"KEYSPOOL M.DAT > INSTALL.TXT", "MCBDUMP RES.BIN", "KEYSPOOL M.DAT > AGAIN.TXT",
                       "KEYSPOOL /U > REMOVED.TXT", "MCBDUMP AFTER.BIN", "KEYSPOOL M.DAT > NUL", "SPOOLRD B 3",
                       "HOOK16", "KEYSPOOL /U > STOP.TXT", "KEYSPOOL > STATUS.TXT"}),
            0)
      << bench.log();
  EXPECT_EQ(bench.get("INSTALL.TXT"), "KEYSPOOL is resident, 200 keys left.\r\n");
  EXPECT_EQ(bench.get("AGAIN.TXT"), "KEYSPOOL is resident already; KEYSPOOL /U removes it.\r\n");
  EXPECT_EQ(bench.get("REMOVED.TXT"), "KEYSPOOL removed from memory.\r\n");
  EXPECT_EQ(resident_block_problem(memory_blocks(bench.get("RES.BIN")), 2 * 200), "");
  for (const MemoryBlock& b : memory_blocks(bench.get("AFTER.BIN"))) EXPECT_NE(b.name, "KEYSPOOL");
  EXPECT_EQ(bench.get("STOP.TXT"),
            "KEYSPOOL stopped feeding but stays in memory: a program loaded after it holds its interrupts.\r\n");
  EXPECT_EQ(bench.get("STATUS.TXT"), "KEYSPOOL is resident, feeding stopped by KEYSPOOL /U, 197 keys left.\r\n");
}

// 20 keys with 0, 3 and 20 waits: the block stays within 1,280 bytes and
// the slots and texts; the sizes go to the test's log.
TEST_F(KeyspoolOnFreedos, TheResidentBlockGrowsByTheSlotsAndTextsAlone) {
  FreedosBench bench;
  ASSERT_EQ(bench.run(put_waits_macros(bench)), 0) << bench.log();
  EXPECT_EQ(waits_blocks_problem(bench, std::cout), "");
}

// Ctrl+Break (int 1Bh, as the BIOS keyboard interrupt calls it) stops the
// feeding; FreeCOM then asks whether to end the batch file, and is told no.
TEST_F(KeyspoolOnFreedos, CtrlBreakStopsTheFeeding) {
  FreedosBench bench;
  bench.put("M.DAT", spool_macro_of(installer_answers(20)));
  int status = bench.run({"KEYSPOOL M.DAT > NUL", "SPOOLRD B 5", "CTRLBRK", "echo The batch file goes on.",
                          "KEYSPOOL > STATUS.TXT", "KEYREAD LEFT.BIN"},
                         {answer_each("(Yes/No/All) ?", "n", "The batch file goes on.")});
  ASSERT_EQ(status, 0) << bench.log();
  EXPECT_EQ(bench.get("KEYS.BIN"), key_word_bytes(handed_words("answe")));
  EXPECT_EQ(bench.get("STATUS.TXT"), "KEYSPOOL is resident, feeding stopped by Ctrl+Break, 195 keys left.\r\n");
  EXPECT_EQ(bench.get("LEFT.BIN"), "");
}

}  // namespace

namespace {

class KeyspoolSceneOnFreedos : public ::testing::TestWithParam<SpoolScene> {
 protected:
  void SetUp() override {
    std::string missing = FreedosBench::missing_tools();
    if (!missing.empty()) GTEST_SKIP() << missing;
  }
};

TEST_P(KeyspoolSceneOnFreedos, LeavesItsFiles) {
  const SpoolScene& scene = GetParam();
  FreedosBench bench;
  for (const auto& f : scene.files) bench.put(f.first, f.second);
  ASSERT_EQ(bench.run(scene.commands), 0) << bench.log();
  for (const auto& f : scene.expected) EXPECT_EQ(bench.get(f.first), f.second) << f.first;
  for (const std::string& f : scene.present) EXPECT_TRUE(bench.exists(f)) << f;
  for (const std::string& f : scene.absent) EXPECT_FALSE(bench.exists(f)) << f;
}

INSTANTIATE_TEST_SUITE_P(Scenes, KeyspoolSceneOnFreedos, ::testing::ValuesIn(spool_scenes()),
                         [](const ::testing::TestParamInfo<SpoolScene>& info) { return std::string(info.param.name); });

// A poller gets 9 keys a second or more without a wait, and 500 keys in
// at most 60 ticks after a matched one (the rates go to the log).
TEST_F(KeyspoolOnFreedos, APollerGetsItsKeysFastWithAndWithoutAWait) {
  FreedosBench bench;
  for (const auto& f : poller_rate_files()) bench.put(f.first, f.second);
  ASSERT_EQ(bench.run(poller_rate_commands()), 0) << bench.log();
  EXPECT_EQ(poller_rate_problem(bench, std::cout), "");
  EXPECT_EQ(bench.get("P1.BIN"), key_word_bytes(handed_words(installer_answers(20))));
}

// DOS's critical-error prompt ("Abort, Retry, Fail?" for an empty drive B:)
// reads the keyboard with the critical-error flag set: it gets the answer
// typed at the keyboard, never the macro's keys.
TEST_F(KeyspoolOnFreedos, TheCriticalErrorPromptGetsNoKeyOfTheMacro) {
  FreedosBench bench;
  bench.put("M.DAT", spool_macro_of("abort"));
  int status = bench.run({"KEYSPOOL M.DAT > NUL", "DIR B:", "echo The batch file goes on.", "KEYSPOOL > ST.TXT",
                          "SPOOLRD B 5"},
                         {answer_each("(F)ail?", "f", "The batch file goes on.")});
  ASSERT_EQ(status, 0) << bench.log();
  EXPECT_EQ(bench.get("ST.TXT"), "KEYSPOOL is resident, 5 keys left.\r\n");
  EXPECT_EQ(bench.get("KEYS.BIN"), key_word_bytes(handed_words("abort")));
}

}  // namespace
