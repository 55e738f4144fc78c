// Bad inputs on the simulated PC: huge, empty and random macro files, long
// and odd names, damaged disks, failing calls and every byte value in the
// command tail. Each run must end with a defined result; KEYFEED must leave
// every file as it was, and KEYTAPER must never call a file written that is
// not.
#include <random>

#include "keyfeed/keyfeed.h"
#include "keytaper/keytaper.h"
#include "tests/fuzz/invariants.h"
#include "tests/fuzz/key_model.h"
#include "tests/unit/bench.h"
#include "tests/unit/field_splitter.h"

namespace {

using HardeningTest = SimTest;
using invariants::BdaImage;
using invariants::FileSet;

// A command tail exactly as the PSP holds it, up to all 127 bytes (then no
// CR fits), which sim_set_command_tail does not store.
void set_raw_tail(const std::string& tail, int count_byte = -1) {
  size_t n = tail.size() < 127 ? tail.size() : 127;
  sim.psp_tail[0] = static_cast<uint8_t>(count_byte >= 0 ? count_byte : static_cast<int>(n));
  for (size_t i = 0; i < n; ++i) sim.psp_tail[1 + i] = static_cast<uint8_t>(tail[i]);
  if (n < 127) sim.psp_tail[1 + n] = 0x0D;
}

std::string missing_lines(const std::string& name) {
  return "\r\n" + name + " can not be located\r\n\r\n";
}

// One KEYFEED run with the raw tail; checks what holds for every run: exit
// code 1 after the missing-file message and 0 on every other path, no file
// created or changed, no handle left open, the BIOS data
// area written only where allowed and interrupts on again at the end.
int run_keyfeed_checked(const std::string& tail, const std::string& what, int count_byte = -1) {
  set_raw_tail(tail, count_byte);
  const FileSet files = sim.files;
  const BdaImage bda = invariants::bda_now();
  int code = sim_run(keyfeed_main);
  EXPECT_EQ(code, sim.stdout_bytes.find(" can not be located\r\n") != std::string::npos ? 1 : 0) << what;
  EXPECT_EQ(invariants::keyfeed_files_violation(files), "") << what;
  EXPECT_EQ(invariants::bda_write_violation(bda), "") << what;
  EXPECT_TRUE(sim.handles.empty()) << what;
  EXPECT_TRUE(sim.interrupts_enabled) << what;
  return code;
}

// The same for KEYTAPER: the reply and the keys typed, the name the file is
// expected under, the macro the keys make; the exit code is returned and
// must agree with the file left on the disk.
int run_keytaper_checked(const std::string& reply, const std::vector<KeyWord>& keys,
                         const std::string& path_name, const std::string& macro,
                         const std::string& what) {
  const FileSet files = sim.files;
  std::vector<KeyWord> typed = keys_of(reply);
  typed.push_back(kEnter);
  typed.insert(typed.end(), keys.begin(), keys.end());
  int code = run_keytaper("", typed);
  EXPECT_EQ(invariants::keytaper_files_violation(files, sim_path(path_name), code, macro,
                                                 invariants::new_file_directory(path_name)),
            "")
      << what;
  std::string screen;
  for (int r = 1; r <= 25; ++r) screen += sim_row(r);
  EXPECT_EQ(screen.find("No macro was recorded.") != std::string::npos, code == 1) << what;
  return code;
}

std::string random_bytes(size_t size, unsigned seed) {
  std::mt19937 generator(seed);
  std::string s(size, '\0');
  for (char& c : s) c = static_cast<char>(generator() & 0xFF);
  return s;
}

std::vector<KeyWord> as_key_words(const std::vector<uint16_t>& keys) {
  return std::vector<KeyWord>(keys.begin(), keys.end());
}

// --- macro files --------------------------------------------------------

TEST_F(HardeningTest, MacroFilesOfEverySizeLoadTheKeysOfTheirFirstBytes) {
  enum Kind { kRandom, kSeparatorsOnly, kEntriesThenLoneNul };
  const size_t sizes[] = {0, 1, 3, 45, 32766, 32767, 32768, 65535, 70000};
  for (size_t size : sizes) {
    for (Kind kind : {kRandom, kSeparatorsOnly, kEntriesThenLoneNul}) {
      sim_reset();
      std::string file;
      std::vector<KeyWord> expected;
      if (kind == kRandom) {
        file = random_bytes(size, static_cast<unsigned>(size));
        expected = as_key_words(key_model::keys_of_macro(file));
      } else if (kind == kSeparatorsOnly) {
        file.assign(size, '`');
      } else if (size > 0) {
        while (file.size() + 1 < size) file += bytes({'k', 0x60});
        file.resize(size - 1);
        file += '\0';
        size_t keys = (size - 1) / 2 < 15 ? (size - 1) / 2 : 15;
        expected.assign(keys, 'k');
      }
      std::string what = "size " + std::to_string(size) + " kind " + std::to_string(kind);
      sim_add_file("MACRO.DAT", file);
      for (int i = 0x1E; i < 0x3E; ++i) sim.bda[i] = 0xEE;
      const BdaImage bda = invariants::bda_now();
      run_keyfeed_checked("macro.dat", what);
      EXPECT_EQ(sim_waiting_keys(), expected) << what;
      EXPECT_EQ(invariants::ring_violation(std::vector<uint16_t>(expected.begin(), expected.end()), bda), "")
          << what;
      EXPECT_EQ(sim.stdout_bytes, "") << what;
    }
  }
}

// A file that shrinks while it is read: each read that gets no byte appends
// the byte before it again (a blank before the first).
TEST_F(HardeningTest, AFileThatShrinksWhileReadRepeatsTheLastByteItGot) {
  const struct {
    int after_reads;
    uint32_t to;
    std::vector<KeyWord> keys;
  } cases[] = {
      {0, 0, {0x20, 0x20, 0x20, 0x20, 0x20, 0x20}},  // "      ": one field of blanks
      {3, 3, {'a', 'b', 'b', 'b', 'b'}},             // "a`bbbb"
      {5, 0, {'a', 'b', 'c', 'c'}},                  // "a`b`cc"
      {0, 6, {'a', 'b', 'c'}},                       // no shorter than it was
      {1, 1, {'a', 'a', 'a', 'a', 'a', 'a'}},        // "aaaaaa"
  };
  for (const auto& c : cases) {
    sim_reset();
    sim_add_file("S.DAT", "a`b`c`");
    sim.shrink_path = sim_path("S.DAT");
    sim.shrink_after_reads = c.after_reads;
    sim.shrink_to = c.to;
    std::string what = "shrinks after " + std::to_string(c.after_reads) + " reads to " + std::to_string(c.to);
    set_raw_tail("s.dat");
    EXPECT_EQ(sim_run(keyfeed_main), 0) << what;
    EXPECT_EQ(sim_waiting_keys(), c.keys) << what;
    EXPECT_EQ(sim.files.size(), 1u) << what;
    EXPECT_TRUE(sim.handles.empty()) << what;
  }
}

// SQLite-style: the Nth call to the disk raises a critical error, for every N
// a run makes. In the probe the program's own handler takes it and the file
// counts as absent; later the system's handler fails the call, and a macro
// whose open or read failed so is reported as one that can not be located.
TEST_F(HardeningTest, ACriticalErrorInAnyDiskCallOfKeyfeedEndsInADefinedWay) {
  const std::string file = bytes({'a', 0x60, 0x00, 0x3B, 0x60, 'b', 0x60});
  // set_transfer_area, find_first, the device check's open_read_only,
  // open_read_write, then one read per byte. A failed device check finds
  // no device, and the file is read.
  const int kProbeCalls = 2;
  const int kDeviceCheckCall = 3;
  const int kOpenCall = 4;
  const int last_call = kOpenCall + static_cast<int>(file.size());
  for (int n = 1; n <= last_call + 2; ++n) {
    sim_reset();
    sim_add_file("MACRO.DAT", file);
    sim.critical_error_countdown = n;
    std::string what = "critical error in call " + std::to_string(n);
    run_keyfeed_checked("macro.dat", what);
    EXPECT_EQ(sim.critical_error_vector_at_exit, kDosCriticalErrorHandler) << what;
    std::string text_read = file;
    std::vector<KeyWord> expected;
    if (n <= kProbeCalls) {
      EXPECT_EQ(sim.program_handler_calls, 1) << what;
      EXPECT_EQ(sim.dos_error_prompts, 0) << what;
      EXPECT_EQ(sim.stdout_bytes, missing_lines("MACRO.DAT")) << what;
    } else if (n == kDeviceCheckCall) {
      EXPECT_EQ(sim.dos_error_prompts, 1) << what;
      expected = as_key_words(key_model::keys_of_macro(text_read));
    } else if (n <= last_call) {
      EXPECT_EQ(sim.dos_error_prompts, 1) << what;
      EXPECT_EQ(sim.stdout_bytes, missing_lines("MACRO.DAT")) << what;
    } else {
      EXPECT_EQ(sim.dos_error_prompts, 0) << what;
      expected = as_key_words(key_model::keys_of_macro(text_read));
      EXPECT_EQ(sim.stdout_bytes, "") << what;
    }
    EXPECT_EQ(sim_waiting_keys(), expected) << what;
  }
}

// Positions are signed 16-bit, so a text longer than 32,766 bytes is split
// as its first 32,766: fields stay inside it, the position fits, and the
// loop ends. The text follows guard bytes ending in a separator, so a read
// before the text would end a field early and show.
TEST_F(HardeningTest, TheSplitterTakesLongTextsAsTheirFirst32766Bytes) {
  for (size_t length : {32766u, 32767u, 32768u, 65535u}) {
    std::vector<uint8_t> buffer(40000 + length, 'x');
    buffer[39999] = 0x60;
    buffer[40000 + 32766 - 1 - 2] = 0x60;  // a last short field inside the limit
    ByteView text = {buffer.data() + 40000, static_cast<uint16_t>(length)};
    const uint8_t separator[1] = {0x60};
    int16_t position = 1;
    Field first = split_next_field(position, text, ByteView{separator, 1});
    EXPECT_EQ(first.start, 1) << length;
    EXPECT_EQ(first.length, 32766 - 3) << length;
    EXPECT_EQ(position, 32766 - 1) << length;
    Field last = split_next_field(position, text, ByteView{separator, 1});
    EXPECT_EQ(last.length, 2) << length;
    EXPECT_EQ(position, 32767) << length;
    Field after = split_next_field(position, text, ByteView{separator, 1});
    EXPECT_EQ(after.length, 0) << length;
    EXPECT_EQ(position, 32767) << length;
  }
}

// --- names --------------------------------------------------------------

// "M...M.DAT" of the given length; DOS cuts the base to 8, so every one of
// them names MMMMMMMM.DAT.
std::string long_name(size_t length) { return std::string(length - 4, 'M') + ".DAT"; }

TEST_F(HardeningTest, KeyfeedFindsNamesOfUpTo64BytesAndNoLonger) {
  const struct {
    size_t length;
    bool found;
  } cases[] = {{64, true}, {65, false}, {79, false}, {80, false}, {127, false}};
  for (const auto& c : cases) {
    sim_reset();
    sim_add_file("MMMMMMMM.DAT", "n`");
    std::string name = long_name(c.length);
    std::string what = std::to_string(c.length) + " bytes";
    run_keyfeed_checked(name, what);
    EXPECT_EQ(sim_waiting_keys(), c.found ? std::vector<KeyWord>{'n'} : std::vector<KeyWord>{}) << what;
    EXPECT_EQ(sim.stdout_bytes, c.found ? "" : missing_lines(name)) << what;
  }
}

// KEYTAPER writes only names KEYFEED's probe takes, and so never one the
// file services would cut to 79 bytes.
TEST_F(HardeningTest, KeytaperWritesNamesOfUpTo64BytesAndRefusesLongerOnes) {
  for (size_t length : {64u, 65u, 79u, 80u, 120u}) {
    sim_reset();
    std::string name = long_name(length);
    std::string what = std::to_string(length) + " bytes";
    int code = run_keytaper_checked(name, keys_of("ab~"), name, "a`b`", what);
    EXPECT_EQ(code, length <= 64 ? 0 : 1) << what;
    EXPECT_EQ(sim_has_file("MMMMMMMM.DAT"), length <= 64) << what;
  }
}

TEST_F(HardeningTest, WildcardAndDirectoryNamesLoadNothingAndTouchNothing) {
  const struct {
    const char* tail;
    bool reported_missing;
  } cases[] = {
      {"m*.*", false},        // matches MACRO.DAT, but DOS opens no wildcard
      {"m*", true},           // no extension given: matches only names without one
      {"dir\\*.*", false},    // matches DIR\IN.DAT
      {"*.dat", false},
      {"*.xyz", true},
      {"dir", true},          // a directory is no macro file
      {"d.dat", true},        // nor is one with a file's name
      {"dir\\", true},
      {"nodir\\*.dat", true},
  };
  for (const auto& c : cases) {
    sim_reset();
    sim_add_file("MACRO.DAT", "m`");
    sim_add_directory("DIR");
    sim_add_directory("D.DAT");
    sim_add_file("DIR\\IN.DAT", "i`");
    sim_type_ahead(keys_of("q"));
    run_keyfeed_checked(c.tail, c.tail);
    EXPECT_TRUE(sim_waiting_keys().empty()) << c.tail;
    std::string upper = c.tail;
    for (char& ch : upper) ch = static_cast<char>(toupper(static_cast<unsigned char>(ch)));
    EXPECT_EQ(sim.stdout_bytes, c.reported_missing ? missing_lines(upper) : "") << c.tail;
  }
}

TEST_F(HardeningTest, KeytaperRefusesWildcardAndDirectoryNamesAndLeavesTheDiskAlone) {
  for (const char* name : {"*.DAT", "A?.DAT", "DIR", "DIR\\*", "D.DAT", "DIR\\"}) {
    sim_reset();
    sim_add_file("A1.DAT", "keep");
    sim_add_directory("DIR");
    sim_add_directory("D.DAT");
    sim_add_file("DIR\\IN.DAT", "inside");
    const FileSet before = sim.files;
    EXPECT_EQ(run_keytaper_checked(name, keys_of("ab~"), name, "a`b`", name), 1) << name;
    EXPECT_EQ(sim.files.size(), before.size()) << name;
    EXPECT_EQ(invariants::keyfeed_files_violation(before), "") << name;  // nothing changed at all
  }
}

TEST_F(HardeningTest, KeytaperOverHiddenAndSystemFilesReportsWhatItDid) {
  for (uint8_t attributes : {kAttrHidden, kAttrSystem, static_cast<uint8_t>(kAttrHidden | kAttrSystem),
                             static_cast<uint8_t>(kAttrHidden | kAttrReadOnly)}) {
    sim_reset();
    sim_add_file("OLD.DAT", "old", attributes);
    std::string what = "attributes " + std::to_string(attributes);
    int code = run_keytaper_checked("old.dat", keys_of("xy~"), "OLD.DAT", "x`y`", what);
    if (attributes & kAttrReadOnly) {
      EXPECT_EQ(code, 1) << what;
    }
  }
}

// --- the recorder's disk --------------------------------------------------

TEST_F(HardeningTest, KeytaperOnAFullOrFailingDiskNeverCallsAFileWrittenThatIsNot) {
  const struct {
    const char* what;
    uint32_t disk_free;
    int handle_limit;
    bool close_fails;
    const char* keys;
    int exit_code;
  } cases[] = {
      {"room for exactly the macro", 4, 15, false, "ab~", 0},
      {"one byte short", 3, 15, false, "ab~", 1},
      {"disk full", 0, 15, false, "ab~", 1},
      {"disk full, no key recorded", 0, 15, false, "~", 0},
      {"a single handle", 1000, 1, false, "ab~", 0},
      {"no handle", 1000, 0, false, "~", 1},
      {"closes fail", 1000, 15, true, "ab~", 1},
  };
  for (const auto& c : cases) {
    for (bool file_existed : {false, true}) {
      sim_reset();
      if (file_existed) sim_add_file("REC.DAT", "an older macro`");
      sim.disk_free = c.disk_free;
      sim.handle_limit = c.handle_limit;
      sim.close_fails = c.close_fails;
      std::string keys = c.keys;
      std::string macro = keys == "~" ? "" : "a`b`";
      std::string what = std::string(c.what) + (file_existed ? ", over an old file" : "");
      EXPECT_EQ(run_keytaper_checked("rec.dat", keys_of(keys), "REC.DAT", macro, what), c.exit_code) << what;
    }
  }
}

TEST_F(HardeningTest, ACriticalErrorInAnyDiskCallOfKeytaperIsReportedAndLeavesNoFile) {
  // The name's check: the device check's open_read_only (1), the
  // attributes (2; no file of the name is there, so it is not opened for
  // writing), then the new file's open_read_only (3), create (4) and
  // delete (5); then the write. The program's handler turns each into the
  // run's failure, old file kept, but for the check's delete: it leaves the
  // check's empty file, which the write passes over.
  const struct {
    int from, to;
    int exit_code;
  } kRanges[] = {{1, 4, 1}, {5, 5, 0}, {6, 21, 1}};
  int n = 1;
  for (;; ++n) {
    sim_reset();
    sim.critical_error_countdown = n;
    std::string what = "critical error in call " + std::to_string(n);
    std::vector<KeyWord> typed = keys_of("c.dat");
    typed.push_back(kEnter);
    for (KeyWord key : keys_of("ab~")) typed.push_back(key);
    int code = run_keytaper("", typed);
    if (sim.dos_error_prompts == 0) break;
    int expected = -1;
    for (const auto& r : kRanges)
      if (n >= r.from && n <= r.to) expected = r.exit_code;
    EXPECT_EQ(code, expected) << what;
    EXPECT_EQ(sim.dos_error_prompts, 1) << what;
    EXPECT_EQ(sim_has_file("C.DAT"), code == 0) << what;
    if (code == 0) {
      EXPECT_EQ(sim_file_bytes("C.DAT"), "a`b`") << what;
    }
    EXPECT_EQ(sim.files.size(), (code == 0 ? 1u : 0u) + (n == 5 ? 1u : 0u)) << what;
    if (n == 5) {
      EXPECT_EQ(sim_file_bytes("KEYFEEDA.$$$"), "") << what;
    }
  }
  // The write: open_read_only, create, four writes, close, open_read_only,
  // a read of each byte and one that finds the end, close, attributes,
  // rename.
  EXPECT_GT(n, 12);
}

// --- command tails ------------------------------------------------------

std::string byte_run(int first, size_t count, bool without_question_mark = false) {
  std::string s;
  for (int b = first; s.size() < count; ++b)
    if (!(without_question_mark && (b & 0xFF) == '?')) s += static_cast<char>(b & 0xFF);
  return s;
}

TEST_F(HardeningTest, CommandTailsOfAny127BytesEndInADefinedWay) {
  enum Outcome { kHelp, kMissing, kSilent, kDefaultName };
  const struct {
    const char* what;
    std::string tail;
    int count_byte;
    Outcome outcome;
    uint8_t status;  // from 00h
  } cases[] = {
      {"00h-7Eh", byte_run(0x00, 127), -1, kHelp, 0x00},
      {"7Fh-FDh", byte_run(0x7F, 127), -1, kMissing, 0x00},
      {"FEh-7Dh without ?", byte_run(0xFE, 127, true), -1, kMissing, 0x00},
      {"FEh-7Dh, count byte FFh", byte_run(0xFE, 127, true), 0xFF, kMissing, 0x00},
      {"count byte 0 hides the bytes", byte_run(0x00, 127), 0, kDefaultName, 0x00},
      {"switches in 127 bytes", "/c+/n+" + byte_run(0x80, 121), -1, kSilent, 0x60},
      {"NULs only", std::string(127, '\0'), -1, kDefaultName, 0x00},
      {"tabs only", std::string(127, '\t'), -1, kDefaultName, 0x00},
      {"blanks, then NULs", std::string(60, ' ') + std::string(67, '\0'), -1, kDefaultName, 0x00},
      {"leading NULs before a switch", std::string(100, '\0') + "/N+", -1, kSilent, 0x20},
      {"tab between NULs and a switch", std::string("\0\t/C+", 5), -1, kSilent, 0x40},
  };
  for (const auto& c : cases) {
    sim_reset();
    sim_add_file("KEYFEED.DAT", "d`");
    sim_type_ahead(keys_of("ab"));
    sim.bda_writes.clear();
    run_keyfeed_checked(c.tail, c.what, c.count_byte);
    EXPECT_EQ(sim.bda[0x17], c.status) << c.what;
    switch (c.outcome) {
      case kHelp:
        EXPECT_TRUE(sim.bda_writes.empty()) << c.what;
        EXPECT_TRUE(sim.os_calls.empty()) << c.what;
        EXPECT_EQ(sim_waiting_keys(), keys_of("b")) << c.what;
        break;
      case kMissing:
        EXPECT_NE(sim.stdout_bytes.find(" can not be located\r\n"), std::string::npos) << c.what;
        // The beep, and one more for each BEL byte in the name as shown.
        EXPECT_GE(sim.bell_count, 1) << c.what;
        EXPECT_TRUE(sim_waiting_keys().empty()) << c.what;
        break;
      case kSilent:
        EXPECT_EQ(sim.stdout_bytes, "") << c.what;
        EXPECT_TRUE(sim.os_calls.empty()) << c.what;
        EXPECT_TRUE(sim_waiting_keys().empty()) << c.what;
        break;
      case kDefaultName:
        EXPECT_EQ(sim.stdout_bytes, "") << c.what;
        EXPECT_EQ(sim_waiting_keys(), (std::vector<KeyWord>{'d'})) << c.what;
        break;
    }
  }
}

// The name handed to the system for tails with tabs and NULs around it.
TEST_F(HardeningTest, TabsAndNulsAroundTheNameReachTheSystemAsTyped) {
  const struct {
    std::string tail;
    std::string probed;  // "" when the run asks for no file
  } cases[] = {
      {"\t\tmacro.dat", "MACRO.DAT"},
      {"\t \tmacro.dat /n+", "macro.dat"},
      {"macro.dat\t", "MACRO.DAT\t"},
      {"macro.dat\t/c+", ""},
      {std::string("\0\0\0", 3), "KEYFEED.DAT"},
      {std::string("\0 \0macro.dat", 12), "MACRO.DAT"},
  };
  for (const auto& c : cases) {
    sim_reset();
    std::string what = ::testing::PrintToString(c.tail);
    run_keyfeed_checked(c.tail, what);
    std::vector<std::string> finds;
    for (const std::string& call : sim.os_calls)
      if (call.rfind("find_first ", 0) == 0) finds.push_back(call.substr(11));
    EXPECT_EQ(finds, c.probed.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.probed})
        << what;
  }
}

// Leading NULs are skipped when the first word is found, and the name is
// cut from the tail from the same place, so it is the word as typed.
TEST_F(HardeningTest, LeadingNulsBeforeANameAndASwitchStillLoadTheMacro) {
  for (const std::string& tail : {std::string("\0\0macro.dat /C+", 15), std::string("\0 macro.dat /C+", 15)}) {
    sim_reset();
    sim_add_file("MACRO.DAT", "m`");
    std::string what = ::testing::PrintToString(tail);
    run_keyfeed_checked(tail, what);
    EXPECT_EQ(sim_waiting_keys(), (std::vector<KeyWord>{'m'})) << what;
    EXPECT_EQ(sim.bda[0x17], 0x40) << what;
    EXPECT_EQ(sim.stdout_bytes, "") << what;
  }
}

}  // namespace
