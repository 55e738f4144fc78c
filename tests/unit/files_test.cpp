// Numbered files on the simulated DOS file system.
#include "services/files.h"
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

TEST_F(FilesTest, OpenOutputCutsAnExistingFileAndWritesExactlyTheBytes) {
  sim_add_file("OUT.DAT", "old contents");
  open_output(text("OUT.DAT"), 1);
  EXPECT_EQ(sim_file_bytes("OUT.DAT"), "");
  write_bytes(1, text("\r"));
  EXPECT_EQ(file_length(1), 1u);
  write_bytes(1, text("a"));  // the length query left the position at the end
  close_all();
  EXPECT_EQ(sim_file_bytes("OUT.DAT"), "\ra");
  EXPECT_EQ(sim.files[sim_path("OUT.DAT")].attributes, kAttrArchive);
  EXPECT_TRUE(output_complete());
}

TEST_F(FilesTest, NamesAreCutTo79BytesAndPassedAsTyped) {
  std::string name = "d\\" + std::string(98, 'n');
  sim_add_directory("D");
  open_output(ByteView{reinterpret_cast<const uint8_t*>(name.data()), 100}, 1);
  ASSERT_FALSE(sim.os_calls.empty());
  EXPECT_EQ(sim.os_calls[0], "create " + name.substr(0, 79));
}

TEST_F(FilesTest, OutputCompleteTellsAWrittenFileFromALostOne) {
  sim_add_file("RO.DAT", "keep", kAttrReadOnly);
  const struct {
    const char* what;
    const char* name;
    uint32_t disk_free;
    int handle_limit;
    bool close_fails;
    bool complete;
  } cases[] = {
      {"written", "OK.DAT", 100, 15, false, true},
      {"bad path", "NODIR\\X.DAT", 100, 15, false, false},
      {"read-only", "RO.DAT", 100, 15, false, false},
      {"disk full", "FULL.DAT", 2, 15, false, false},
      {"no handle", "H.DAT", 100, 0, false, false},
      {"close fails", "C.DAT", 100, 15, true, false},
  };
  for (const auto& c : cases) {
    sim.disk_free = c.disk_free;
    sim.handle_limit = c.handle_limit;
    sim.close_fails = c.close_fails;
    open_output(text(c.name), 1);
    write_bytes(1, text("abc"));
    close_all();
    EXPECT_EQ(output_complete(), c.complete) << c.what;
    sim.close_fails = false;
    files_reset();
    sim.handles.clear();
  }
  EXPECT_EQ(sim_file_bytes("RO.DAT"), "keep");
  EXPECT_EQ(sim_file_bytes("FULL.DAT"), "ab");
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
