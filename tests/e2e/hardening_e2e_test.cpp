// KEYFEED.COM and KEYTAPER.COM on bad input and short memory in DOSBox.
// Each macro file is also run on the simulated PC, and the two machines
// must leave the same type-ahead ring and print the same bytes.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <random>

#include "keyfeed/keyfeed.h"
#include "sim/sim_pc.h"
#include "tests/e2e/dosbox_bench.h"
#include "tests/unit/sim_run.h"

namespace {

const uint16_t kMarker = 0xA55A;

struct BadMacro {
  std::string label;
  std::string bytes;
};

std::string random_bytes(size_t size, unsigned seed) {
  std::mt19937 generator(seed);
  std::string s(size, '\0');
  for (char& c : s) c = static_cast<char>(generator() & 0xFF);
  return s;
}

// Random bytes, separators only, and a recorded-looking macro that ends in
// a lone 00h, at sizes around the signed 16-bit limit and beyond it.
std::vector<BadMacro> bad_macros() {
  std::vector<BadMacro> cases;
  unsigned seed = 1;
  for (size_t size : {0u, 45u, 32766u, 32767u, 32768u, 65535u, 70000u}) {
    cases.push_back({"random " + std::to_string(size), random_bytes(size, seed++)});
  }
  cases.push_back({"separators only", std::string(32768, '`')});
  cases.push_back({"lone 00h at the end", std::string("a`b`\0", 5)});
  cases.push_back({"plain keys without separators", std::string(1000, 'k')});
  cases.push_back({"blanks and NULs", random_bytes(300, 99).replace(0, 4, std::string("\0\t \0", 4))});
  return cases;
}

// What the simulated PC leaves for the same file and the same preset ring:
// head, tail and the 16 slots, as BDADUMP shows them.
std::vector<uint16_t> simulated_ring(const std::string& macro) {
  sim_reset();
  for (int slot = 0; slot < 16; ++slot) {
    sim.bda[0x1E + 2 * slot] = static_cast<uint8_t>(kMarker);
    sim.bda[0x1F + 2 * slot] = static_cast<uint8_t>(kMarker >> 8);
  }
  sim_add_file("M.DAT", macro);
  sim_set_command_tail("M.DAT");
  EXPECT_EQ(sim_run(keyfeed_main), 0);
  std::vector<uint16_t> ring = {sim_bda_word(0x1A), sim_bda_word(0x1C)};
  for (int slot = 0; slot < 16; ++slot) ring.push_back(sim_bda_word(static_cast<uint16_t>(0x1E + 2 * slot)));
  return ring;
}

class HardeningInDosbox : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string missing = DosBench::missing_tools(false);
    if (!missing.empty()) GTEST_SKIP() << missing;
  }
};

TEST_F(HardeningInDosbox, BadMacroFilesLeaveWhatTheSimulatedPcLeaves) {
  DosBench bench;
  std::vector<BadMacro> cases = bad_macros();
  bench.put("PRESET.BIN", keyboard_preset(0x00, 0x1E, 0x1E, std::vector<uint16_t>(16, kMarker)));
  std::vector<std::string> commands;
  for (size_t i = 0; i < cases.size(); ++i) {
    std::string n = std::to_string(i);
    bench.put("M" + n + ".DAT", cases[i].bytes);
    commands.push_back("KEYSET PRESET.BIN");
    commands.push_back("KEYFEED M" + n + ".DAT >OUT" + n + ".TXT");
    commands.push_back("BDADUMP B" + n + ".BIN");
  }
  ASSERT_EQ(bench.run(commands), 0);
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].label);
    std::string n = std::to_string(i);
    BdaImage bda(bench.get("B" + n + ".BIN"));
    ASSERT_TRUE(bda.complete());
    std::vector<uint16_t> ring = {bda.word(0x1A), bda.word(0x1C)};
    for (uint16_t slot = 0; slot < 16; ++slot) ring.push_back(bda.word(static_cast<uint16_t>(0x1E + 2 * slot)));
    EXPECT_EQ(ring, simulated_ring(cases[i].bytes));
    EXPECT_EQ(bench.get("OUT" + n + ".TXT"), "");
    EXPECT_EQ(bench.get("M" + n + ".DAT"), cases[i].bytes);  // never changed
  }
}

// Names past the probe's 64 bytes are reported missing without asking DOS;
// names up to it are looked up, and a directory's name is no macro file.
// Either way only the message is printed, and nothing is created.
TEST_F(HardeningInDosbox, LongAndDirectoryNamesAreReportedMissing) {
  DosBench bench;
  ASSERT_EQ(mkdir((bench.drive() + "/MACROS").c_str(), 0755), 0);
  std::vector<std::string> names = {"MACROS", "C:\\MACROS"};
  for (size_t length : {64u, 65u, 79u, 80u, 120u}) {
    std::string name = "A\\";
    while (name.size() < length) name += name.size() % 9 == 8 ? '\\' : 'B';
    names.push_back(name);
  }
  std::vector<std::string> commands;
  for (size_t i = 0; i < names.size(); ++i)
    commands.push_back("KEYFEED " + names[i] + " >OUT" + std::to_string(i) + ".TXT");
  ASSERT_EQ(bench.run(commands), 0);
  for (size_t i = 0; i < names.size(); ++i)
    EXPECT_EQ(bench.get("OUT" + std::to_string(i) + ".TXT"), "\r\n" + names[i] + " can not be located\r\n\r\n")
        << names[i];
  EXPECT_FALSE(bench.exists("A"));
}

// A program that DOS gives less memory than its code, data and stack need
// says so and ends with exit code 1, before touching anything; with enough
// memory it runs as usual (a missing macro ends with 1, an empty one with 0).
TEST_F(HardeningInDosbox, TooLittleMemoryIsReportedAndEndsCleanly) {
  const struct {
    const char* program;
    int free_kib;
    const char* output;
    bool exit_code_1;
  } cases[] = {
      {"KEYFEED X.DAT", 5, "Not enough memory.\r\n", true},
      {"KEYTAPER", 5, "Not enough memory.\r\n", true},
      {"KEYFEED X.DAT", 12, "\r\nX.DAT can not be located\r\n\r\n", true},
      {"KEYFEED EMPTY.DAT", 12, "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.program) + " in " + std::to_string(c.free_kib) + " KiB");
    DosBench bench;
    bench.put("EMPTY.DAT", "");
    std::vector<std::string> commands = {"EATMEM " + std::to_string(c.free_kib)};
    std::vector<std::string> run = run_noting_failure(std::string(c.program) + " >OUT.TXT", "ERR.TXT");
    commands.insert(commands.end(), run.begin(), run.end());
    ASSERT_EQ(bench.run(commands), 0);
    EXPECT_EQ(bench.get("OUT.TXT"), c.output);
    EXPECT_EQ(bench.exists("ERR.TXT"), c.exit_code_1);
    EXPECT_FALSE(bench.exists("KEYFEED.DAT"));
  }
}

}  // namespace
