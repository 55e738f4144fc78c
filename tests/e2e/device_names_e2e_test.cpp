// Names DOS opens a device by, in DOSBox: KEYFEED reports them like a
// missing macro and loads nothing, KEYTAPER and KEYMACRO refuse them at
// once; exit code 1 each time, and no file appears on the drive.
#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <iterator>
#include <set>

#include "tests/e2e/dosbox_bench.h"
#include "tests/expectations/recording_screen.h"

namespace {

std::set<std::string> entries_on(const DosBench& bench) {
  std::set<std::string> names;
  DIR* dir = opendir(bench.drive().c_str());
  if (dir == nullptr) return names;
  while (dirent* entry = readdir(dir))
    if (std::string(entry->d_name) != "." && std::string(entry->d_name) != "..") names.insert(entry->d_name);
  closedir(dir);
  return names;
}

TEST(DeviceNamesInDosbox, NoProgramTakesADeviceNameForAMacroFile) {
  std::string missing = DosBench::missing_tools(false);
  if (!missing.empty()) GTEST_SKIP() << missing;
  DosBench bench;
  ASSERT_EQ(mkdir((bench.drive() + "/SUB").c_str(), 0755), 0);
  const struct {
    const char* tail;
    const char* shown;
  } keyfeed[] = {{"NUL.DAT", "NUL.DAT"}, {"aux", "AUX"}, {"CON", "CON"}, {"sub\\lpt1.txt", "SUB\\LPT1.TXT"}};
  // DOSBox has no CLOCK$ device: there that name is a file's, as DOSBox's
  // own device information says, and it is left out here.
  const char* const keymacro[] = {"NUL", "CON.DAT", "LPT1", "sub\\nul.x", "prn"};
  // KEYPLAY gives KEYTAPER its reply as it asks for it.
  std::vector<uint16_t> reply = text_keys("nul.dat");
  reply.push_back(0x1C0D);
  bench.put("PLAY.KEY", key_script(reply));
  std::vector<std::string> commands = {"KEYPLAY"};
  std::vector<std::string> lines = run_noting_failure("KEYTAPER", "RT.TXT");
  commands.insert(commands.end(), lines.begin(), lines.end());
  commands.push_back("VIDDUMP T.BIN");
  for (size_t i = 0; i < std::size(keyfeed); ++i) {
    std::string n = std::to_string(i);
    lines = run_noting_failure(std::string("KEYFEED ") + keyfeed[i].tail + " >OUT" + n + ".TXT", "RF" + n + ".TXT");
    commands.insert(commands.end(), lines.begin(), lines.end());
  }
  commands.push_back("KEYREAD");
  commands.push_back("cls");
  for (size_t i = 0; i < std::size(keymacro); ++i) {
    lines = run_noting_failure(std::string("KEYMACRO ") + keymacro[i] + " \"dir\" Enter", "RM" + std::to_string(i) + ".TXT");
    commands.insert(commands.end(), lines.begin(), lines.end());
  }
  commands.push_back("VIDDUMP M.BIN");
  std::set<std::string> expected = entries_on(bench);
  ASSERT_EQ(bench.run(commands), 0);

  EXPECT_TRUE(bench.exists("RT.TXT"));
  VideoImage taper(bench.get("T.BIN"));
  ASSERT_TRUE(taper.complete());
  ExpectedScreen refused = expected_device_refused("nul.dat", "nul.dat");
  for (int row = 1; row <= 5; ++row) EXPECT_EQ(taper.trimmed_row(0, row), refused.row(row)) << "row " << row;

  for (size_t i = 0; i < std::size(keyfeed); ++i) {
    SCOPED_TRACE(keyfeed[i].tail);
    std::string n = std::to_string(i);
    EXPECT_TRUE(bench.exists("RF" + n + ".TXT"));
    EXPECT_EQ(bench.get("OUT" + n + ".TXT"), std::string("\r\n") + keyfeed[i].shown + " can not be located\r\n\r\n");
  }
  EXPECT_EQ(bench.get("KEYS.BIN"), "");

  VideoImage composer(bench.get("M.BIN"));
  ASSERT_TRUE(composer.complete());
  for (size_t i = 0; i < std::size(keymacro); ++i) {
    SCOPED_TRACE(keymacro[i]);
    EXPECT_TRUE(bench.exists("RM" + std::to_string(i) + ".TXT"));
    EXPECT_EQ(composer.trimmed_row(0, static_cast<int>(i + 1)), std::string(keymacro[i]) + ": names a DOS device, not a file");
  }

  expected.insert({"RUN.BAT", "RT.TXT", "T.BIN", "KEYS.BIN", "M.BIN"});
  for (size_t i = 0; i < std::size(keyfeed); ++i)
    expected.insert({"OUT" + std::to_string(i) + ".TXT", "RF" + std::to_string(i) + ".TXT"});
  for (size_t i = 0; i < std::size(keymacro); ++i) expected.insert("RM" + std::to_string(i) + ".TXT");
  EXPECT_EQ(entries_on(bench), expected);
}

}  // namespace
