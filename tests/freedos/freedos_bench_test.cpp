// The FreeDOS bench's own clock and limits: the machine's timer ticks as
// QEMU's monitor reports them, a run or a key step stopped once it has
// taken its limit of the machine's time (never before), counted from where
// each limit starts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/freedos/freedos_bench.h"
#include "tests/freedos/qemu_monitor.h"

namespace {

TEST(TimerTicksInInfoIrq, TakesLineZeroOfThe8259Only) {
  const struct {
    const char* label;
    const char* stats;
    long ticks;
  } cases[] = {
      {"both controllers, the 8259 second",
       "IRQ statistics for ioapic:\r\n 0: 1\r\n 2: 700\r\nIRQ statistics for isa-i8259:\r\n 0: 912\r\n 1: 3\r\n", 912},
      {"the 8259 first", "IRQ statistics for isa-i8259:\r\n 0: 45\r\nIRQ statistics for ioapic:\r\n 0: 1\r\n", 45},
      {"the count at switching on", "IRQ statistics for isa-i8259:\r\n 0: 0\r\n", 0},
      {"a count past 16 bits", "IRQ statistics for isa-i8259:\r\n 0: 1234567\r\n", 1234567},
      {"the last line without its line end", "IRQ statistics for isa-i8259:\r\n 0: 77", 77},
      {"no 8259", "IRQ statistics for ioapic:\r\n 0: 5\r\n", -1},
      {"no line 0 in the 8259, one in the next controller",
       "IRQ statistics for isa-i8259:\r\n 1: 3\r\nIRQ statistics for ioapic:\r\n 0: 5\r\n", -1},
      {"line 10 is not line 0", "IRQ statistics for isa-i8259:\r\n10: 7\r\n", -1},
      {"no digits", "IRQ statistics for isa-i8259:\r\n 0: none\r\n", -1},
      {"digits run into text", "IRQ statistics for isa-i8259:\r\n 0: 12x\r\n", -1},
      {"a negative count", "IRQ statistics for isa-i8259:\r\n 0: -4\r\n", -1},
      {"nothing", "", -1},
  };
  for (const auto& c : cases) EXPECT_EQ(timer_ticks_in(c.stats), c.ticks) << c.label << ": \"" << c.stats << "\"";
}

// A batch file that never ends, the machine busy all the while.
const std::vector<std::string> kEndless = {":again", "goto again"};
const char kStoppedScreen[] = "the screen when the run was stopped, after ";

// One boot under limits: its limits and key steps, what boot returns, the
// start of its log, a text the log holds, and the fewest ticks the machine
// must have run by then.
struct LimitCase {
  const char* name;
  std::vector<std::string> commands;
  long run_ticks;
  long step_ticks;
  std::vector<KeyStep> keys;
  int status;
  std::string log_starts;
  std::string log_holds;
  long at_least;
};

// A limit never stops a run early; the run's counts from the last key
// step, each step's from its own start.
const std::vector<LimitCase>& limit_cases() {
  static const std::vector<LimitCase> cases = {
      {"EndlessRunCountedFromItsStart", kEndless, 300, 600, {}, 124,
       "the run did not end within 300 ticks (16 s) of the machine's time of its start\n", kStoppedScreen, 300},
      {"EndlessRunCountedFromItsLastKeyStepThatWaitedItsWholeLimit", kEndless, 100, 300, {ticks_pass(300)}, 124,
       "the run did not end within 100 ticks (5 s) of the machine's time of its last key step\n", kStoppedScreen, 400},
      {"StepWhoseScreenNeverComes", kEndless, 2400, 300, {screen_shows("NEVER SHOWN")}, 125,
       "gave up after 300 ticks (16 s) of the machine's time waiting for the screen to show \"NEVER SHOWN\"\n",
       kStoppedScreen, 300},
      {"StepStillWaitingWhenTheMachineEnds", {"echo done"}, 2400, 2400, {screen_shows("NEVER SHOWN")}, 125,
       "the machine stopped waiting for the screen to show \"NEVER SHOWN\"\n", "QEMU ended with 1", 0},
  };
  return cases;
}

class FreedosBenchLimits : public ::testing::TestWithParam<LimitCase> {};

TEST_P(FreedosBenchLimits, StopsARunOnlyOnceItHasTakenItsLimitOfTheMachinesTime) {
  std::string missing = FreedosBench::missing_tools();
  if (!missing.empty()) GTEST_SKIP() << missing;
  const LimitCase& c = GetParam();
  FreedosBench bench;
  bench.set_limits(c.run_ticks, c.step_ticks);
  EXPECT_EQ(bench.run(c.commands, c.keys), c.status) << bench.log();
  EXPECT_EQ(bench.log().substr(0, c.log_starts.size()), c.log_starts) << bench.log();
  EXPECT_NE(bench.log().find(c.log_holds), std::string::npos) << bench.log();
  EXPECT_GE(bench.ticks(), c.at_least) << bench.log();
}

INSTANTIATE_TEST_SUITE_P(Cases, FreedosBenchLimits, ::testing::ValuesIn(limit_cases()),
                         [](const ::testing::TestParamInfo<LimitCase>& info) { return std::string(info.param.name); });

}  // namespace
