// The command tail as the programs read it.
#include "services/program_env.h"
#include "tests/unit/bench.h"

namespace {

using ProgramEnvTest = SimTest;

TEST_F(ProgramEnvTest, LeadingBlanksAndTabsAreSkippedAndNothingElseChanges) {
  const struct {
    std::string typed;
    std::string tail;
  } cases[] = {
      {"  \ta.dat /c+", "a.dat /c+"}, {" \t \t", ""},        {"", ""},
      {"x.dat   ", "x.dat   "},     {bytes({0x00, 0x20, 'a'}), bytes({0x00, 0x20, 'a'})},
      {"MiXeD", "MiXeD"},
  };
  for (const auto& c : cases) {
    sim_set_command_tail(c.typed);
    ByteView tail = read_command_tail();
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(tail.data), tail.length), c.tail);
    ByteView again = read_command_tail();
    EXPECT_EQ(again.data, tail.data);
    EXPECT_EQ(again.length, tail.length);
  }
}

TEST_F(ProgramEnvTest, TheTailNeverReachesTheClosingCarriageReturn) {
  sim.psp_tail[0] = 127;
  for (int i = 1; i < 0x80; ++i) sim.psp_tail[i] = 'z';
  ByteView tail = read_command_tail();
  EXPECT_EQ(tail.length, 127);
  EXPECT_EQ(tail.data + tail.length, sim.psp_tail + 0x80);
}

TEST_F(ProgramEnvTest, TheTailHoldsAByteAnywhereInItsCountedBytesOnly) {
  const struct {
    const char* name;
    std::string typed;
    bool holds;
  } cases[] = {
      {"alone", "?", true},
      {"after blanks", "  \t?", true},
      {"inside a word", "m.dat/?x", true},
      {"last byte", "m.dat ?", true},
      {"absent", "m.dat /c+", false},
      {"empty tail", "", false},
  };
  for (const auto& c : cases) {
    sim_set_command_tail(c.typed);
    EXPECT_EQ(command_tail_holds('?'), c.holds) << c.name;
  }
}

TEST_F(ProgramEnvTest, BytesPastTheCountOrThe127thAreNoPartOfTheTail) {
  sim_set_command_tail("abc");
  sim.psp_tail[5] = '?';
  EXPECT_FALSE(command_tail_holds('?')) << "past the count";
  sim.psp_tail[0] = 0xFF;
  for (int i = 1; i < 0x80; ++i) sim.psp_tail[i] = 'z';
  EXPECT_FALSE(command_tail_holds('?')) << "a count past 127";
  sim.psp_tail[0x7F] = '?';
  EXPECT_TRUE(command_tail_holds('?')) << "the 127th byte";
}

}  // namespace
