// The presence probe and its capture of critical errors.
#include "platform/os_files.h"
#include "services/file_probe.h"
#include "tests/unit/bench.h"

namespace {

class FileProbeTest : public SimTest {
 protected:
  int16_t probe(const std::string& name) {
    return file_exists(ByteView{reinterpret_cast<const uint8_t*>(name.data()),
                                static_cast<uint16_t>(name.size())});
  }
  bool asked_the_system() const {
    for (const std::string& call : sim.os_calls)
      if (call.rfind("find_first", 0) == 0) return true;
    return false;
  }
};

TEST_F(FileProbeTest, AnswersWhetherAFileMatches) {
  sim_add_file("PLAIN.DAT", "");
  sim_add_file("HIDDEN.DAT", "", kAttrHidden);
  sim_add_file("SYSTEM.DAT", "", kAttrSystem);
  sim_add_file("RO.DAT", "", kAttrReadOnly);
  sim_add_directory("MACROS");
  sim_add_file("MACROS\\UTILS.DAT", "");
  sim_add_file("NOTES.TXT", "");
  const struct {
    const char* name;
    int16_t result;
  } cases[] = {
      {"PLAIN.DAT", -1},   {"plain.dat", -1},        {"HIDDEN.DAT", -1},
      {"SYSTEM.DAT", -1},  {"RO.DAT", -1},           {"MACROS", 0},
      {"MISSING.DAT", 0},  {"C:\\MACROS\\UTILS.DAT", -1}, {"NOPE\\UTILS.DAT", 0},
      {"*.TXT", -1},       {"*.BAK", 0},             {"PL?IN.DAT", -1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(probe(c.name), c.result) << c.name;
    EXPECT_EQ(sim.critical_error_vector, kDosCriticalErrorHandler) << c.name;
  }
}

TEST_F(FileProbeTest, NamesOfNoneOrMoreThan64BytesAreAbsentWithoutAskingTheSystem) {
  std::string name64 = std::string(60, 'A') + ".DAT";
  sim_add_file(name64, "");  // stored under its 8.3 form, which DOS also finds
  EXPECT_EQ(probe(name64), -1);
  EXPECT_TRUE(asked_the_system());

  sim.os_calls.clear();
  EXPECT_EQ(probe(name64 + "X"), 0);
  EXPECT_FALSE(asked_the_system());
  EXPECT_EQ(probe(""), 0);
  EXPECT_FALSE(asked_the_system());
  EXPECT_EQ(sim.critical_error_vector, kDosCriticalErrorHandler);
}

// The system "succeeds" after an ignored critical error; the probe must
// throw that away and answer absent, with no prompt and the old handler back.
TEST_F(FileProbeTest, ACriticalErrorGivesAbsentWithoutAPromptAndRestoresTheHandler) {
  sim_add_file("HERE.DAT", "");
  const struct {
    const char* what;
    const char* name;
    int countdown;
  } cases[] = {
      {"empty floppy drive", "A:\\MACRO.DAT", 0},
      {"error while setting the transfer area", "HERE.DAT", 1},
      {"error inside the find", "HERE.DAT", 2},
  };
  for (const auto& c : cases) {
    sim.critical_error_vector = 0x12345678;  // some earlier handler
    sim.critical_error_countdown = c.countdown;
    sim.program_handler_calls = 0;
    EXPECT_EQ(probe(c.name), 0) << c.what;
    EXPECT_EQ(sim.program_handler_calls, 1) << c.what;
    EXPECT_EQ(sim.dos_error_prompts, 0) << c.what;
    EXPECT_EQ(sim.critical_error_vector, 0x12345678u) << c.what;
  }
  // The flag is clear again: the next probe finds the file.
  sim.critical_error_countdown = 0;
  EXPECT_EQ(probe("HERE.DAT"), -1);
}

TEST_F(FileProbeTest, CriticalErrorsOutsideTheProbeReachTheSystemsHandler) {
  EXPECT_EQ(probe("MISSING.DAT"), 0);
  sim.critical_error_countdown = 1;
  uint16_t handle = 0;
  EXPECT_FALSE(os_create("X.DAT", handle));
  EXPECT_EQ(sim.dos_error_prompts, 1);
  EXPECT_EQ(sim.program_handler_calls, 0);
}

}  // namespace
