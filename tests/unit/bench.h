// The test bench: a fresh simulated PC per test, the programs run on it,
// and what they left behind read back.
#ifndef TESTS_UNIT_BENCH_H
#define TESTS_UNIT_BENCH_H

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sim/sim_pc.h"
#include "tests/unit/sim_run.h"

class SimTest : public ::testing::Test {
 protected:
  void SetUp() override { sim_reset(); }
};

// Key words as the US keyboard delivers them: character code and scan code.
KeyWord key_of(char c);
std::vector<KeyWord> keys_of(const std::string& chars);
// Extended keys by scan code (F1 is 3Bh).
KeyWord extended_key(uint8_t scan_code);
const KeyWord kEnter = 0x1C0D;
const KeyWord kF1 = 0x3B00;

// Runs KEYFEED with the command tail; returns the exit code.
int run_keyfeed(const std::string& tail);
// Runs KEYTAPER with the command tail while the user types these keys.
int run_keytaper(const std::string& tail, const std::vector<KeyWord>& typed);
// Runs KEYMACRO.COM's main routine on the command tail; returns the exit code.
int run_keymacro(const std::string& tail);

// Bytes written as a string, for comparisons with file contents.
std::string bytes(std::initializer_list<int> values);
// The writes the program made to the BIOS data area, as "offset=value" items.
std::vector<std::string> bda_write_log();
void sim_set_screen(int rows, int columns, bool ega);

#endif
