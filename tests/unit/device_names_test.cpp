// Names DOS opens a device by (CON, NUL, LPT1, ... with any extension, in
// any directory and any case): no program takes one for a macro file. The
// simulated DOS opens devices by such names as DOS does, so a program that
// did would read or write the device here.
#include "keyfeed/keyfeed.h"
#include "keymacro/keymacro.h"
#include "keytaper/keytaper.h"
#include "services/playable_name.h"
#include "tests/expectations/recording_screen.h"
#include "tests/unit/bench.h"

namespace {

class DeviceNamesTest : public SimTest {
 protected:
  void SetUp() override {
    SimTest::SetUp();
    sim_add_directory("SUB");
    sim_add_file("NULL.DAT", "n`");
    before_ = sim.files;
  }
  void expect_disk_untouched(const std::string& what) {
    EXPECT_EQ(sim.device_bytes, "") << what;
    ASSERT_EQ(sim.files.size(), before_.size()) << what;
    for (const auto& [path, file] : before_) EXPECT_EQ(sim.files[path].bytes, file.bytes) << what << ": " << path;
  }
  std::map<std::string, SimFile> before_;
};

const char* const kDeviceNames[] = {"NUL",      "nul.dat",   "CON",        "con.dat", "AUX",
                                    "PRN.TXT",  "clock$",    "com1",       "COM4.X",  "lpt1",
                                    "LPT3.DAT", "SUB\\NUL",  "c:\\sub\\lpt2", "C:AUX.M"};
const char* const kFileNames[] = {"NULL.DAT", "CONX", "COM5", "LPT4.DAT", "CLOCK.DAT", "NOT.NUL"};

bool device(const char* name) {
  return names_dos_device(ByteView{reinterpret_cast<const uint8_t*>(name), static_cast<uint16_t>(strlen(name))});
}

TEST_F(DeviceNamesTest, TheDeviceInformationOfTheOpenedNameTellsADeviceFromAFile) {
  for (const char* name : kDeviceNames) EXPECT_TRUE(device(name)) << name;
  for (const char* name : kFileNames) EXPECT_FALSE(device(name)) << name;
  EXPECT_FALSE(device("NODIR\\NUL"));  // DOS finds a device only in a directory that is there
  EXPECT_TRUE(sim.handles.empty());
}

// KEYFEED reports a device name like a missing macro (the bell, the lines,
// exit code 1) and reads nothing from it.
TEST_F(DeviceNamesTest, KeyfeedReportsADeviceNameAsMissingAndReadsNothing) {
  for (const char* name : kDeviceNames) {
    sim.bell_count = 0;
    sim.stdout_bytes.clear();
    sim.os_calls.clear();
    EXPECT_EQ(run_keyfeed(std::string(name) + " /N+"), 1) << name;
    EXPECT_EQ(sim.bell_count, 1) << name;
    EXPECT_EQ(sim.stdout_bytes, "\r\n" + std::string(name) + " can not be located\r\n\r\n") << name;
    for (const std::string& call : sim.os_calls) EXPECT_NE(call, "read") << name;
    EXPECT_EQ(sim_waiting_keys(), std::vector<KeyWord>{}) << name;
    EXPECT_TRUE(sim.handles.empty()) << name;
  }
  EXPECT_EQ(run_keyfeed("NULL.DAT"), 0);
  EXPECT_EQ(sim_waiting_keys(), std::vector<KeyWord>{'n'});
}

// KEYTAPER refuses a device name at once: no key is read, nothing is
// written to the device or the disk, exit code 1.
TEST_F(DeviceNamesTest, KeytaperRefusesADeviceNameBeforeRecording) {
  for (std::string name : {"nul.dat", "CON", "LPT1", "sub\\com1.dat", "NUL  "}) {
    sim_reset();
    sim_add_directory("SUB");
    sim_add_file("NULL.DAT", "n`");
    std::vector<KeyWord> typed = keys_of(name);
    typed.push_back(kEnter);
    for (KeyWord k : keys_of("ab~")) typed.push_back(k);
    EXPECT_EQ(run_keytaper("", typed), 1) << name;
    ExpectedScreen s = expected_device_refused(name, name);
    for (int r = 1; r <= 25; ++r) EXPECT_EQ(sim_row_trimmed(r), s.row(r)) << name << ", row " << r;
    EXPECT_EQ(sim.typed.size(), 3u) << name;  // the keys were never read
    expect_disk_untouched(name);
  }
}

TEST_F(DeviceNamesTest, KeymacroRefusesToWriteToADeviceName) {
  for (const char* name : kDeviceNames) {
    sim.stderr_bytes.clear();
    EXPECT_EQ(run_keymacro(std::string(name) + " \"dir\" Enter"), 1) << name;
    EXPECT_EQ(sim.stderr_bytes, std::string(name) + ": names a DOS device, not a file\r\n") << name;
    expect_disk_untouched(name);
  }
}

}  // namespace
