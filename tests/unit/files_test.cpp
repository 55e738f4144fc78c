// Numbered files on the simulated DOS file system.
#include "services/files.h"

#include <algorithm>
#include <map>
#include <set>

#include "tests/unit/bench.h"

namespace {

class FilesTest : public SimTest {
 protected:
  void SetUp() override {
    SimTest::SetUp();
    files_reset();
  }
  static std::string read_byte_at(uint16_t number, uint32_t position, char start = '#') {
    uint8_t byte = static_cast<uint8_t>(start);
    ByteString buffer = {&byte, 1, 1};
    read_at(number, position, buffer);
    return std::string(1, static_cast<char>(byte));
  }
};

TEST_F(FilesTest, OpenBinaryReadsByteByByteAtPositions) {
  sim_add_file("MACRO.DAT", "xyz");
  open_binary(text("macro.dat"), 1);
  EXPECT_EQ(file_length(1), 3u);
  EXPECT_EQ(read_byte_at(1, 1), "x");
  EXPECT_EQ(read_byte_at(1, 3), "z");
  EXPECT_EQ(read_byte_at(1, 4), "#");  // past the end: the buffer keeps its byte
  EXPECT_EQ(read_byte_at(1, 2), "y");
  close_all();
  EXPECT_TRUE(sim.handles.empty());
  EXPECT_EQ(sim_file_bytes("MACRO.DAT"), "xyz");
}

// The injector only reads: a name that is gone by the time it is opened, or
// that the system cannot open (a wildcard), leaves nothing behind.
TEST_F(FilesTest, OpenBinaryOfAMissingFileOpensAndCreatesNothing) {
  for (const char* name : {"NEW.DAT", "*.DAT", "A*.D?T"}) {
    open_binary(text(name), 1);
    EXPECT_TRUE(sim.files.empty()) << name;
    EXPECT_TRUE(sim.handles.empty()) << name;
    EXPECT_EQ(file_length(1), 0u) << name;
    for (const std::string& call : sim.os_calls) EXPECT_NE(call.rfind("create", 0), 0u) << call;
  }
}

// A read-only file is opened for reading when writing is refused, so its
// bytes can be read; it is never written or replaced.
TEST_F(FilesTest, OpenBinaryFallsBackToReadingOnlyForAReadOnlyFile) {
  sim_add_file("RO.DAT", "ab", kAttrReadOnly);
  open_binary(text("RO.DAT"), 1);
  EXPECT_EQ(file_length(1), 2u);
  EXPECT_EQ(read_byte_at(1, 2), "b");
  write_bytes(1, text("Z"));
  close_all();
  EXPECT_EQ(sim_file_bytes("RO.DAT"), "ab");
  EXPECT_EQ(sim.files[sim_path("RO.DAT")].attributes, kAttrReadOnly);
}

TEST_F(FilesTest, OpenFailuresOpenNothingAndCreateNothing) {
  sim_add_directory("DIR");
  const struct {
    const char* name;
    int handle_limit;
  } cases[] = {
      {"NOPATH\\A.DAT", 15},  // path not found
      {"DIR", 15},            // a directory: access denied
      {"NEW.DAT", 0},         // no free handle
  };
  for (const auto& c : cases) {
    sim.handle_limit = c.handle_limit;
    size_t entries = sim.files.size();
    open_binary(text(c.name), 1);
    EXPECT_EQ(file_length(1), 0u) << c.name;
    EXPECT_EQ(read_byte_at(1, 1), "#") << c.name;
    EXPECT_EQ(sim.files.size(), entries) << c.name;
    close_all();
    EXPECT_EQ(std::count(sim.os_calls.begin(), sim.os_calls.end(), "close"), 0) << c.name;
  }
}

TEST_F(FilesTest, FileNumbersOutOfRangeOrInUseAreRefused) {
  sim_add_file("A.DAT", "a");
  sim_add_file("B.DAT", "bb");
  open_binary(text("A.DAT"), 0);
  open_binary(text("A.DAT"), 16);
  EXPECT_TRUE(sim.handles.empty());
  open_binary(text("A.DAT"), 1);
  open_binary(text("B.DAT"), 1);
  EXPECT_EQ(sim.handles.size(), 1u);
  EXPECT_EQ(file_length(1), 1u);
  EXPECT_EQ(file_length(16), 0u);
}

// The paths of the disk other than those named.
std::set<std::string> paths_besides(std::initializer_list<std::string> names) {
  std::set<std::string> paths;
  for (const auto& entry : sim.files) paths.insert(entry.first);
  for (const std::string& name : names) paths.erase(sim_path(name));
  return paths;
}

TEST_F(FilesTest, OpenOutputWritesANewFileThatReplacesTheOldOnlyWhenComplete) {
  sim_add_file("OUT.DAT", "old contents", kAttrArchive | kAttrHidden);
  open_output(text("OUT.DAT"), 1, 2);
  EXPECT_EQ(sim_file_bytes("OUT.DAT"), "old contents");
  EXPECT_EQ(sim_file_bytes("KEYFEEDA.$$$"), "");
  write_bytes(1, text("\r"));
  EXPECT_EQ(file_length(1), 1u);
  write_bytes(1, text("a"));  // the length query left the position at the end
  close_all();
  EXPECT_EQ(sim_file_bytes("OUT.DAT"), "old contents");
  EXPECT_TRUE(output_replace(text("OUT.DAT"), text("\ra")));
  EXPECT_EQ(sim_file_bytes("OUT.DAT"), "\ra");
  EXPECT_EQ(sim.files[sim_path("OUT.DAT")].attributes, kAttrArchive | kAttrHidden);
  EXPECT_EQ(paths_besides({"OUT.DAT"}), std::set<std::string>{});
}

// The new file goes into the directory of the name, under the first free
// KEYFEEDx.$$$: files of the other names are passed over and kept.
TEST_F(FilesTest, TheNewFileTakesAFreeNameInTheMacroFilesDirectory) {
  sim_add_directory("SUB");
  sim_add_file("SUB\\KEYFEEDA.$$$", "mine");
  sim_add_file("SUB\\KEYFEEDB.$$$", "mine too", kAttrReadOnly | kAttrHidden);
  for (const char* name : {"SUB\\M.DAT", "c:\\sub\\n.dat", "C:sub\\o.dat"}) {
    sim.os_calls.clear();
    open_output(text(name), 1, 2);
    EXPECT_TRUE(sim_has_file("SUB\\KEYFEEDC.$$$")) << name;
    write_bytes(1, text("k`"));
    close_all();
    EXPECT_TRUE(output_replace(text(name), text("k`"))) << name;
    EXPECT_EQ(sim_file_bytes(name), "k`");
    EXPECT_NE(std::find(sim.os_calls.begin(), sim.os_calls.end(),
                        "rename " + std::string(name).substr(0, std::string(name).rfind('\\') + 1) +
                            "KEYFEEDC.$$$ " + name),
              sim.os_calls.end())
        << name;
  }
  EXPECT_EQ(sim_file_bytes("SUB\\KEYFEEDA.$$$"), "mine");
  EXPECT_EQ(sim_file_bytes("SUB\\KEYFEEDB.$$$"), "mine too");
  EXPECT_EQ(paths_besides({"SUB", "SUB\\KEYFEEDA.$$$", "SUB\\KEYFEEDB.$$$", "SUB\\M.DAT", "SUB\\N.DAT", "SUB\\O.DAT"}),
            std::set<std::string>{});
}

// On another drive the new file's whole name is kept: the drive's letter
// is no part of the 8.3 name after it.
TEST_F(FilesTest, TheNewFileOnAnotherDriveKeepsItsWholeName) {
  EXPECT_EQ(sim_path("d:keyfeeda.$$$"), "D:KEYFEEDA.$$$");
  EXPECT_EQ(sim_path("D:LONGNAME1.TEXT"), "D:LONGNAME.TEX");
  open_output(text("D:M.DAT"), 1, 2);
  EXPECT_TRUE(sim_has_file("D:KEYFEEDA.$$$"));
  write_bytes(1, text("k`"));
  close_all();
  EXPECT_TRUE(output_replace(text("D:M.DAT"), text("k`")));
  EXPECT_EQ(sim_file_bytes("D:M.DAT"), "k`");
  EXPECT_FALSE(sim_has_file("D:KEYFEEDA.$$$"));
}

TEST_F(FilesTest, WithEveryNewFileNameTakenNothingIsOpenedOrRemoved) {
  for (char c = 'A'; c <= 'Z'; ++c) sim_add_file(std::string("KEYFEED") + c + ".$$$", std::string(1, c));
  sim_add_file("M.DAT", "old");
  std::map<std::string, SimFile> before = sim.files;
  open_output(text("M.DAT"), 1, 2);
  EXPECT_TRUE(sim.handles.empty());
  write_bytes(1, text("a`"));
  close_all();
  EXPECT_FALSE(output_replace(text("M.DAT"), text("a`")));
  ASSERT_EQ(sim.files.size(), before.size());
  for (const auto& [path, file] : before) EXPECT_EQ(sim.files[path].bytes, file.bytes) << path;
}

TEST_F(FilesTest, NamesAreCutTo79BytesAndPassedAsTyped) {
  std::string name = "d\\" + std::string(98, 'n');
  sim_add_directory("D");
  open_output(ByteView{reinterpret_cast<const uint8_t*>(name.data()), 100}, 1, 0);
  close_all();
  output_replace(ByteView{reinterpret_cast<const uint8_t*>(name.data()), 100}, ByteView{});
  EXPECT_NE(std::find(sim.os_calls.begin(), sim.os_calls.end(), "rename d\\KEYFEEDA.$$$ " + name.substr(0, 79)),
            sim.os_calls.end());

  // Cut at a backslash: the new file's name still fits after it.
  std::string at_backslash = std::string(78, 'd') + "\\" + std::string(21, 'n');
  files_reset();
  const size_t files_before = sim.files.size();
  open_output(ByteView{reinterpret_cast<const uint8_t*>(at_backslash.data()), 100}, 1, 0);
  close_all();
  EXPECT_FALSE(output_replace(ByteView{reinterpret_cast<const uint8_t*>(at_backslash.data()), 100}, ByteView{}));
  EXPECT_NE(std::find(sim.os_calls.begin(), sim.os_calls.end(),
                      "open_read_only " + at_backslash.substr(0, 79) + "KEYFEEDA.$$$"),
            sim.os_calls.end());
  EXPECT_EQ(sim.files.size(), files_before);
}

// Whatever fails, the named file is exactly as it was and no new file is
// left; a full disk keeps the old file even where its space would have
// taken the new one.
TEST_F(FilesTest, OutputReplaceTellsAWrittenFileFromALostOne) {
  const struct {
    const char* what;
    const char* name;
    const char* old;  // nullptr: no such file
    uint8_t attributes;
    uint32_t disk_free;
    int handle_limit;
    bool close_fails;
    bool replaced;
  } cases[] = {
      {"written", "OK.DAT", nullptr, kAttrArchive, 100, 15, false, true},
      {"written over an old file", "OLD.DAT", "old", kAttrArchive, 100, 15, false, true},
      {"bad path", "NODIR\\X.DAT", nullptr, kAttrArchive, 100, 15, false, false},
      {"read-only", "RO.DAT", "keep", kAttrReadOnly, 100, 15, false, false},
      {"a directory", "DIR", nullptr, kAttrDirectory, 100, 15, false, false},
      {"disk full", "FULL.DAT", nullptr, kAttrArchive, 2, 15, false, false},
      {"disk full over an old file", "OLD.DAT", "old", kAttrArchive, 2, 15, false, false},
      {"no handle", "H.DAT", "old", kAttrArchive, 100, 0, false, false},
      {"close fails", "C.DAT", "old", kAttrArchive, 100, 15, true, false},
  };
  for (const auto& c : cases) {
    sim_reset();
    files_reset();
    if (c.attributes & kAttrDirectory) sim_add_directory(c.name);
    if (c.old) sim_add_file(c.name, c.old, c.attributes);
    sim.disk_free = c.disk_free;
    sim.handle_limit = c.handle_limit;
    sim.close_fails = c.close_fails;
    open_output(text(c.name), 1, 3);
    write_bytes(1, text("abc"));
    close_all();
    sim.close_fails = false;
    sim.handles.clear();
    EXPECT_EQ(output_replace(text(c.name), text("abc")), c.replaced) << c.what;
    if (c.replaced) {
      EXPECT_EQ(sim_file_bytes(c.name), "abc") << c.what;
    } else if (c.old) {
      EXPECT_EQ(sim_file_bytes(c.name), c.old) << c.what;
      EXPECT_EQ(sim.files[sim_path(c.name)].attributes, c.attributes) << c.what;
    } else if (!(c.attributes & kAttrDirectory)) {
      EXPECT_FALSE(sim_has_file(c.name)) << c.what;
    }
    EXPECT_EQ(paths_besides({c.name}), std::set<std::string>{}) << c.what;
  }
}

// The check changes nothing: an old file stays, and the new file it tries
// is removed at once.
TEST_F(FilesTest, OutputWritableTriesTheOldFileAndANewOneAndLeavesBoth) {
  sim_add_file("OLD.DAT", "old");
  sim_add_file("RO.DAT", "keep", kAttrReadOnly);
  sim_add_directory("DIR");
  const struct {
    const char* name;
    bool writable;
  } cases[] = {{"OLD.DAT", true}, {"NEW.DAT", true}, {"RO.DAT", false},
               {"DIR", false},    {"NODIR\\A.DAT", false}};
  std::map<std::string, SimFile> before = sim.files;
  for (const auto& c : cases) {
    EXPECT_EQ(output_writable(text(c.name)), c.writable) << c.name;
    EXPECT_TRUE(sim.handles.empty()) << c.name;
    ASSERT_EQ(sim.files.size(), before.size()) << c.name;
    for (const auto& [path, file] : before) EXPECT_EQ(sim.files[path].bytes, file.bytes) << path;
  }
  sim.close_fails = true;
  EXPECT_FALSE(output_writable(text("NEW.DAT")));
  EXPECT_FALSE(sim_has_file("KEYFEEDA.$$$"));
}

TEST_F(FilesTest, CloseAllStopsAtAFailingClose) {
  sim_add_file("A.DAT", "a");
  sim_add_file("B.DAT", "b");
  open_binary(text("A.DAT"), 1);
  open_binary(text("B.DAT"), 2);
  sim.close_fails = true;
  close_all();
  sim.close_fails = false;
  EXPECT_EQ(file_length(2), 0u);  // freed before its close was tried
  EXPECT_EQ(file_length(1), 1u);  // still open under its number
}

TEST_F(FilesTest, ReadOfAFileThatShrankLeavesTheBufferAsItWas) {
  sim_add_file("S.DAT", "abcd");
  sim.shrink_path = sim_path("S.DAT");
  sim.shrink_after_reads = 1;
  sim.shrink_to = 1;
  open_binary(text("S.DAT"), 1);
  EXPECT_EQ(read_byte_at(1, 2), "b");
  EXPECT_EQ(read_byte_at(1, 3, 'b'), "b");
}

}  // namespace
