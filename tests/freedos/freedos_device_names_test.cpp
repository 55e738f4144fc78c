// Names the FreeDOS kernel opens a device by, CLOCK$ among them: KEYFEED
// reports them like a missing macro and reads nothing (CON would wait for
// the keyboard), KEYTAPER and KEYMACRO refuse them at once; exit code 1
// each time, and no file appears on the disk.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include "tests/expectations/recording_screen.h"
#include "tests/freedos/freedos_bench.h"

namespace {

// Queues the runs of three programs in one batch file, boots FreeDOS once, then judges them by the
// files left on the disk. KEYTAPER and KEYMACRO are read from saved screens, KEYFEED from its
// redirected output. Each file the run should leave is gathered in a list, which the last check
// adds to the names present before the boot.
TEST(DeviceNamesOnFreedos, NoProgramTakesADeviceNameForAMacroFile) {
  std::string missing = FreedosBench::missing_tools();
  if (!missing.empty()) GTEST_SKIP() << missing;
  const struct {
    const char* tail;
    const char* shown;
  } keyfeed[] = {{"NUL.DAT", "NUL.DAT"}, {"aux", "AUX"}, {"CON", "CON"}, {"clock$", "CLOCK$"},
                 {"sub\\lpt1.txt", "SUB\\LPT1.TXT"}};
  const char* const keymacro[] = {"NUL", "CON.DAT", "LPT1", "CLOCK$", "sub\\nul.x", "prn"};
  FreedosBench bench;
  bench.make_directory("SUB");
  // KEYTAPER runs first, so the name typed after the boot meets its prompt.
  std::vector<std::string> commands = {"KEYTAPER", "if errorlevel 1 echo failed>RT.TXT", "VIDDUMP T.BIN"};
  for (size_t i = 0; i < std::size(keyfeed); ++i) {
    std::string n = std::to_string(i);
    // With no blank before the redirection the tail holds none, so KEYFEED upper-cases the name:
    // aux is reported as AUX.
    commands.push_back(std::string("KEYFEED ") + keyfeed[i].tail + ">OUT" + n + ".TXT");
    // FreeCOM creates this file even when the test is false, so only its content tells the exit
    // code.
    commands.push_back("if errorlevel 1 echo failed>RF" + n + ".TXT");
  }
  commands.push_back("KEYREAD");
  // Clearing the screen puts the first refusal on row 1; each takes one row, so LPT1 at index 2 is
  // looked for on row 3.
  commands.push_back("cls");
  for (size_t i = 0; i < std::size(keymacro); ++i) {
    commands.push_back(std::string("KEYMACRO ") + keymacro[i] + " \"dir\" Enter");
    commands.push_back("if errorlevel 1 echo failed>RM" + std::to_string(i) + ".TXT");
  }
  commands.push_back("VIDDUMP M.BIN");
  std::vector<KeyStep> typing = type_at_prompt(kPrompt, "nul.dat");
  typing.push_back(press("ret"));
  bench.write_batch(commands);
  // Taken after the batch file and SUB are on the disk, so neither counts as left by the run.
  std::vector<std::string> before = bench.root_names();
  ASSERT_EQ(bench.boot(typing), 0) << bench.log();

  EXPECT_EQ(bench.get("RT.TXT"), "failed\r\n");
  VideoImage taper(bench.get("T.BIN"));
  ASSERT_TRUE(taper.complete());
  ExpectedScreen refused = expected_device_refused("nul.dat", "nul.dat");
  for (int row = 1; row <= 5; ++row) EXPECT_EQ(taper.trimmed_row(0, row), refused.row(row)) << "row " << row;

  std::vector<std::string> written = {"RT.TXT", "T.BIN", "KEYS.BIN", "M.BIN"};
  for (size_t i = 0; i < std::size(keyfeed); ++i) {
    SCOPED_TRACE(keyfeed[i].tail);
    std::string n = std::to_string(i);
    EXPECT_EQ(bench.get("RF" + n + ".TXT"), "failed\r\n");
    EXPECT_EQ(bench.get("OUT" + n + ".TXT"), std::string("\r\n") + keyfeed[i].shown + " can not be located\r\n\r\n");
    written.insert(written.end(), {"OUT" + n + ".TXT", "RF" + n + ".TXT"});
  }
  EXPECT_EQ(bench.get("KEYS.BIN"), "");

  VideoImage composer(bench.get("M.BIN"));
  ASSERT_TRUE(composer.complete());
  for (size_t i = 0; i < std::size(keymacro); ++i) {
    SCOPED_TRACE(keymacro[i]);
    EXPECT_EQ(bench.get("RM" + std::to_string(i) + ".TXT"), "failed\r\n");
    EXPECT_EQ(composer.trimmed_row(0, static_cast<int>(i + 1)),
              std::string(keymacro[i]) + ": names a DOS device, not a file");
    written.push_back("RM" + std::to_string(i) + ".TXT");
  }
  before.insert(before.end(), written.begin(), written.end());
  std::sort(before.begin(), before.end());
  EXPECT_EQ(bench.root_names(), before);
}

}  // namespace
