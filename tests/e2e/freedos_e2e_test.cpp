// The programs on FreeDOS under QEMU, where the DOS kernel and its shell
// matter: exit codes read by IF ERRORLEVEL, critical errors, redirections
// that leave a blank in the command tail, a BIOS with data of its own.
#include <gtest/gtest.h>

#include "tests/e2e/freedos_bench.h"
#include "tests/expectations/injection_cases.h"

namespace {

class KeyfeedOnFreedos : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string missing = FreedosBench::missing_tools();
    if (!missing.empty()) GTEST_SKIP() << missing;
  }
};

TEST_F(KeyfeedOnFreedos, Smoke) {
  FreedosBench bench;
  ASSERT_EQ(bench.run({"KEYFEED x.dat >OUT.TXT", "if errorlevel 1 echo one>RC.TXT", "BDADUMP"}), 0) << bench.log();
  EXPECT_EQ(bench.get("OUT.TXT"), "");
  EXPECT_EQ(bench.get("RC.TXT"), "one\r\n");
}

}  // namespace
