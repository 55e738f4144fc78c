// KEYTAPER.COM and KEYMACRO.COM replacing a macro file on FreeDOS: the new
// macro is written whole beside the old one and only then takes its place
// (delete and rename by the DOS kernel). On a full floppy the new one can
// not be written: the run says so, ends with exit code 1, and the old file
// stays byte for byte; a new name leaves no file behind.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/expectations/recording_screen.h"
#include "tests/freedos/freedos_bench.h"

namespace {

const char kOldMacro[] = "o`l`d`";

class FullDiskOnFreedos : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string missing = FreedosBench::missing_tools();
    if (!missing.empty()) GTEST_SKIP() << missing;
  }
};

// KEYTAPER given the name, then "a", "b" and "~", each once it waits.
std::vector<KeyStep> recording_of_a_and_b(const std::string& name) {
  std::vector<KeyStep> steps = type_at_prompt(kPrompt, name);
  steps.push_back(press("ret"));
  const char* keys[] = {"a", "b", "shift-grave_accent"};
  for (int k = 0; k < 3; ++k) {
    steps.push_back(screen_shows("Remaining:  " + std::string(10, ' ') + number_text(15 - k)));
    steps.push_back(key_awaited());
    steps.push_back(press(keys[k]));
  }
  return steps;
}

std::vector<std::string> with(std::vector<std::string> names, const std::vector<std::string>& more) {
  names.insert(names.end(), more.begin(), more.end());
  std::sort(names.begin(), names.end());
  return names;
}

// With room on the disk the old macro is replaced and nothing else is left.
TEST_F(FullDiskOnFreedos, AMacroFileIsReplacedWholeWhereThereIsRoom) {
  FreedosBench bench;
  bench.put("OLD1.DAT", kOldMacro);
  bench.put("OLD2.DAT", kOldMacro);
  bench.write_batch({"KEYMACRO OLD1.DAT a b", "if errorlevel 1 echo failed>RC1.TXT", "KEYTAPER",
                     "if errorlevel 1 echo failed>RC2.TXT"});
  std::vector<std::string> before = bench.root_names();
  ASSERT_EQ(bench.boot(recording_of_a_and_b("OLD2.DAT")), 0) << bench.log();
  EXPECT_EQ(bench.get("OLD1.DAT"), "a`b`");
  EXPECT_EQ(bench.get("OLD2.DAT"), "a`b`");
  EXPECT_EQ(bench.get("RC1.TXT"), "");
  EXPECT_EQ(bench.get("RC2.TXT"), "");
  EXPECT_EQ(bench.root_names(), with(before, {"RC1.TXT", "RC2.TXT"}));
}

struct FullDiskCase {
  const char* command;
  const char* name;
  bool typed;  // the name is typed at KEYTAPER's prompt
};

// Boots a full disk holding OLD.DAT for the case: every file the batch
// file writes is there before the disk is filled, so that write takes the
// clusters it frees itself. The run must say the macro could not be
// written, end with exit code 1 and leave OLD.DAT and the names on the
// disk as they were.
void expect_refused_on_a_full_disk(const FullDiskCase& c) {
  SCOPED_TRACE(std::string(c.command) + (c.typed ? std::string(", typed ") + c.name : ""));
  FreedosBench bench;
  bench.put("OLD.DAT", kOldMacro);
  bench.put("RC.TXT", "not run\r\n");
  bench.put("VID.BIN", std::string(0x2000, '\0'));
  bench.write_batch({"cls", c.command, "if errorlevel 1 echo failed>RC.TXT", "VIDDUMP"});
  std::vector<std::string> before = bench.root_names();
  ASSERT_EQ(bench.fill_disk(0), 0);
  ASSERT_EQ(bench.boot(c.typed ? recording_of_a_and_b(c.name) : std::vector<KeyStep>{}), 0) << bench.log();
  EXPECT_EQ(bench.get("OLD.DAT"), kOldMacro);
  EXPECT_EQ(bench.root_names(), with(before, {"FILL.BIN"}));
  EXPECT_EQ(bench.get("RC.TXT"), "failed\r\n");
  VideoImage video(bench.get("VID.BIN"));
  ASSERT_TRUE(video.complete());
  std::string screen;
  for (int row = 1; row <= 25; ++row) screen += video.trimmed_row(0, row) + "\n";
  EXPECT_NE(screen.find("could not be written"), std::string::npos) << screen;
  EXPECT_EQ(screen.find("has now been recorded"), std::string::npos) << screen;
}

// A new name on a full disk is left missing.
TEST_F(FullDiskOnFreedos, ANewMacroOnAFullDiskLeavesNoFile) {
  expect_refused_on_a_full_disk({"KEYMACRO NEW.DAT a b", "NEW.DAT", false});
  expect_refused_on_a_full_disk({"KEYTAPER", "NEW.DAT", true});
}

// An existing macro on a full disk stays as it was, even where its own
// cluster could have taken the new macro: keeping what the user had comes
// before squeezing in the new one.
TEST_F(FullDiskOnFreedos, AFullDiskKeepsTheOldMacroAndReportsTheFailure) {
  expect_refused_on_a_full_disk({"KEYMACRO OLD.DAT a b", "OLD.DAT", false});
  expect_refused_on_a_full_disk({"KEYTAPER", "OLD.DAT", true});
}

}  // namespace
