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

}  // namespace
