// KEYFEED on the simulated PC: command line, injection run and help.
#include "tests/expectations/help_pages.h"
#include "tests/expectations/injection_cases.h"
#include "tests/unit/bench.h"

namespace {

using KeyfeedTest = SimTest;

// kInjection means the run gets as far as looking for a macro file, kHelp that it shows the help
// pages, and kEndsSilently that it stops with no output, no bell and no OS call. A silent end may
// still have emptied the buffer and set the locks.
enum class Outcome { kInjection, kHelp, kEndsSilently };

// One row of the tail table. The name is compared only for kInjection rows and stays empty in the
// others.
struct TailCase {
  std::string tail;
  bool buffer_emptied;
  std::vector<std::string> lock_writes;  // the status byte after each change, from 00h
  std::string name;                      // the macro file name the run looks for
  Outcome outcome;
};

// Picks the writes to the keyboard status byte out of the log and keeps their order. A log entry
// "17=40" gives "40"; writes to other offsets, such as the key ring, are skipped.
std::vector<std::string> status_writes() {
  std::vector<std::string> writes;
  for (const std::string& w : bda_write_log())
    if (w.rfind("17=", 0) == 0) writes.push_back(w.substr(3));
  return writes;
}

std::string missing_lines(const std::string& name) {
  return "\r\n" + name + " can not be located\r\n\r\n";
}

// Joins the usage lines with CR LF after each. The notice page is not part of the result, so its
// length tells where that page starts in the output.
std::string usage_then_notice_bytes(const std::vector<std::string>& usage) {
  std::string out;
  for (const std::string& line : usage) out += line + "\r\n";
  return out;
}

TEST_F(KeyfeedTest, CommandTailDecidesResetSwitchesNameAndOutcome) {
  const std::vector<std::string> none;
  const std::vector<std::string> caps_on = {"40"};
  // The rows fix several rules. Switches act in the order C+, C-, N+, N-, whatever the tail's
  // order: "/C- /C+" writes 40h, then 00h. A name is put in capitals only when nothing follows it,
  // so even a trailing blank keeps "macro.dat" as typed, and byte E4h never changes. A slash
  // before the first space leaves no name to play, and a tab does not count as that space. A "?"
  // anywhere wins over everything else.
  const TailCase cases[] = {
      {"", true, none, "KEYFEED.DAT", Outcome::kInjection},
      {"  \t \t ", true, none, "KEYFEED.DAT", Outcome::kInjection},
      {"?", false, none, "", Outcome::kHelp},
      {"macro.dat /C+ ?", false, none, "", Outcome::kHelp},
      {"a?.dat", false, none, "", Outcome::kHelp},
      {"macro.dat", true, none, "MACRO.DAT", Outcome::kInjection},
      {"macro.dat /C+", true, caps_on, "macro.dat", Outcome::kInjection},
      {"Macro.Dat /c- /n+", true, {"00", "20"}, "Macro.Dat", Outcome::kInjection},
      {"macro.dat /C- /C+", true, {"40", "00"}, "macro.dat", Outcome::kInjection},
      {"macro.dat /N- /N+", true, {"20", "00"}, "macro.dat", Outcome::kInjection},
      {"/C+", true, caps_on, "", Outcome::kEndsSilently},
      {"/N- /C+", true, {"40", "40"}, "", Outcome::kEndsSilently},
      {"/C+ macro.dat", true, caps_on, "", Outcome::kEndsSilently},
      {"macro.dat/C+", true, caps_on, "", Outcome::kEndsSilently},
      {"macro.dat\t/C+", true, caps_on, "", Outcome::kEndsSilently},
      {"macro.dat /C", true, none, "macro.dat", Outcome::kInjection},
      {"a.dat b.dat", true, none, "a.dat", Outcome::kInjection},
      {"c:\\macros\\a.dat", true, none, "C:\\MACROS\\A.DAT", Outcome::kInjection},
      {"c:/macros/a.dat", true, none, "", Outcome::kEndsSilently},
      {"x/C+y.dat", true, caps_on, "", Outcome::kEndsSilently},
      {"macro.dat ", true, none, "macro.dat", Outcome::kInjection},
      {"mAcRo.\xE4t", true, none, "MACRO.\xE4T", Outcome::kInjection},
      {std::string("\0\0a.dat", 7), true, none, "A.DAT", Outcome::kInjection},
  };
  for (const TailCase& c : cases) {
    // Each row starts with the status byte at 00h and with no files, so every injection row ends
    // in the "can not be located" message.
    sim_reset();
    sim_type_ahead(keys_of("ab"));  // typed ahead of the program
    // Clears the log so that only the writes of the run itself are compared.
    sim.bda_writes.clear();
    // Only a macro that can not be located ends with exit code 1.
    EXPECT_EQ(run_keyfeed(c.tail), c.outcome == Outcome::kInjection ? 1 : 0) << c.tail;
    std::vector<KeyWord> left = sim_waiting_keys();
    EXPECT_EQ(left.empty(), c.buffer_emptied) << c.tail;
    EXPECT_EQ(status_writes(), c.lock_writes) << c.tail;
    switch (c.outcome) {
      case Outcome::kInjection:
        // Two other OS calls come before the search, which makes it the third entry.
        EXPECT_EQ(sim.os_calls[2], "find_first " + c.name) << c.tail;
        EXPECT_EQ(sim.stdout_bytes, missing_lines(c.name)) << c.tail;
        break;
      case Outcome::kHelp:
        // The first 40 bytes are enough to recognise the usage page; the help test below compares
        // it whole.
        EXPECT_EQ(sim.stdout_bytes.substr(0, 40), usage_then_notice_bytes(expected_keyfeed_usage_page()).substr(0, 40))
            << c.tail;
        EXPECT_EQ(left, (std::vector<KeyWord>{key_of('b')})) << c.tail;  // the wait took "a"
        EXPECT_TRUE(sim.os_calls.empty()) << c.tail;
        break;
      case Outcome::kEndsSilently:
        EXPECT_TRUE(sim.os_calls.empty()) << c.tail;
        EXPECT_EQ(sim.stdout_bytes, "") << c.tail;
        EXPECT_EQ(sim.bell_count, 0) << c.tail;
        break;
    }
  }
}

TEST_F(KeyfeedTest, LockSwitchesLeaveTheOtherStatusBitsAlone) {
  sim.bda[0x17] = 0x9F;  // every bit but Caps Lock and Num Lock
  // No file name is needed here, since the switches act even when the run then ends silently. 9Fh
  // with 40h and 20h added is FFh, and taking both away gives 9Fh back.
  run_keyfeed("/C+ /N+");
  EXPECT_EQ(sim.bda[0x17], 0xFF);
  run_keyfeed("/c- /n-");
  EXPECT_EQ(sim.bda[0x17], 0x9F);
}

TEST_F(KeyfeedTest, AMacroFileBecomesTheKeysTheNextProgramReads) {
  for (const InjectionCase& c : injection_cases()) {
    sim_reset();
    // Fills all 16 ring slots, 1Eh to 3Dh, so that a slot the run never wrote can be told from one
    // it did.
    for (int i = 0x1E; i < 0x3E; ++i) sim.bda[i] = 0xEE;
    sim_add_file("MACRO.DAT", c.macro);
    EXPECT_EQ(run_keyfeed("macro.dat"), 0) << c.label;
    EXPECT_EQ(sim_waiting_keys(), c.loaded) << c.label;
    EXPECT_EQ(sim_bda_word(0x1A), 0x1E) << c.label;
    // The tail stands two bytes further for each key: 3 keys give 24h, and the most, 15 keys, give
    // 3Ch. The sixteenth slot stays free because a tail equal to the head means an empty ring.
    EXPECT_EQ(sim_bda_word(0x1C), 0x1E + 2 * c.loaded.size()) << c.label;
    EXPECT_EQ(sim_bda_word(0x3C), 0xEEEE) << c.label;  // slot 16
    EXPECT_EQ(sim.stdout_bytes, "") << c.label;
    EXPECT_EQ(sim_file_bytes("MACRO.DAT"), c.macro) << c.label;
    EXPECT_TRUE(sim.handles.empty()) << c.label;
  }
}

TEST_F(KeyfeedTest, FilesOf32KiBAndMoreGiveTheirFirstFifteenKeys) {
  // The sizes lie on both sides of 32768, where a signed 16-bit length turns negative, and of
  // 65536, where an unsigned one wraps: 70000 would become 4464.
  for (size_t size : {32766u, 32767u, 32768u, 65535u, 70000u}) {
    sim_reset();
    std::string file;
    while (file.size() < size) file += bytes({'k', 0x60});
    // The loop adds two bytes at a time, so an odd size such as 32767 is passed by one and cut
    // back here, leaving a last "k" without its separator.
    file.resize(size);
    sim_add_file("BIG.DAT", file);
    run_keyfeed("big.dat");
    EXPECT_EQ(sim_waiting_keys(), std::vector<KeyWord>(15, 'k')) << size;
    EXPECT_EQ(sim_bda_word(0x1C), 0x3C) << size;
  }
}

TEST_F(KeyfeedTest, AMissingFileRingsAndSaysSoByteForByte) {
  const struct {
    const char* tail;
    const char* name;
  } cases[] = {{"x.dat", "X.DAT"}, {"", "KEYFEED.DAT"}, {"macro.dat /C+", "macro.dat"}};
  for (const auto& c : cases) {
    sim_reset();
    sim.stdout_redirected = true;
    sim_type_ahead(keys_of("q"));
    EXPECT_EQ(run_keyfeed(c.tail), 1);
    EXPECT_EQ(sim.stdout_bytes, missing_lines(c.name)) << c.tail;
    EXPECT_EQ(sim.bell_count, 1) << c.tail;
    // The key typed ahead is lost even though no macro replaces it.
    EXPECT_TRUE(sim_waiting_keys().empty()) << c.tail;
    EXPECT_TRUE(sim.files.empty()) << c.tail;  // nothing created
  }
  sim_reset();
  // This run is not redirected, so the message is checked on the screen too, with its blank lines
  // above and below.
  run_keyfeed("x.dat");
  EXPECT_EQ(sim_row_trimmed(1), "");
  EXPECT_EQ(sim_row_trimmed(2), "X.DAT can not be located");
  EXPECT_EQ(sim_row_trimmed(3), "");
}

TEST_F(KeyfeedTest, ReadOnlyHiddenAndSystemMacroFilesAreInjectedAndLeftUnchanged) {
  for (uint8_t attributes : {kAttrReadOnly, kAttrHidden, kAttrSystem,
                             static_cast<uint8_t>(kAttrReadOnly | kAttrHidden)}) {
    sim_reset();
    sim_add_file("MACRO.DAT", bytes({0x61, 0x60, 0x00, 0x3B, 0x60}), attributes);
    run_keyfeed("macro.dat");
    // The field 61h is a plain key, while 00h 3Bh is an extended key with its scan code in the
    // high byte, 3B00h.
    EXPECT_EQ(sim_waiting_keys(), (std::vector<KeyWord>{0x0061, 0x3B00})) << int(attributes);
    EXPECT_EQ(sim.files[sim_path("MACRO.DAT")].attributes, attributes);
    EXPECT_EQ(sim_file_bytes("MACRO.DAT"), bytes({0x61, 0x60, 0x00, 0x3B, 0x60}));
  }
}

// DOS reads "NOEXT." as the file NOEXT, in the probe and in the open alike.
TEST_F(KeyfeedTest, ANameWithATrailingDotFindsTheFileWithoutExtension) {
  sim_add_file("NOEXT", bytes({0x6E, 0x60}));
  EXPECT_EQ(run_keyfeed("noext."), 0);
  EXPECT_EQ(sim_waiting_keys(), (std::vector<KeyWord>{0x006E}));
}

TEST_F(KeyfeedTest, AFileThatCannotBeOpenedInjectsNothingAndSaysNothing) {
  sim_add_file("MACRO.DAT", bytes({0x61, 0x60}));
  // With no handle free the search still finds the file but the open fails. That counts as neither
  // a missing file nor an error: exit code 0, no message, and the buffer already emptied.
  sim.handle_limit = 0;
  sim_type_ahead(keys_of("z"));
  EXPECT_EQ(run_keyfeed("macro.dat"), 0);
  EXPECT_TRUE(sim_waiting_keys().empty());
  EXPECT_EQ(sim.stdout_bytes, "");
  EXPECT_EQ(sim.bell_count, 0);
}

TEST_F(KeyfeedTest, AReadThatGetsNoByteRepeatsThePreviousOne) {
  // "a`b`" shrinks to "a`" after two reads: the last two reads get nothing
  // and append the separator again, which ends the macro after "a".
  sim_add_file("S.DAT", bytes({0x61, 0x60, 0x62, 0x60}));
  sim.shrink_path = sim_path("S.DAT");
  sim.shrink_after_reads = 2;
  sim.shrink_to = 2;
  run_keyfeed("s.dat");
  EXPECT_EQ(sim_waiting_keys(), (std::vector<KeyWord>{0x0061}));
}

TEST_F(KeyfeedTest, AWildcardNameThatMatchesIsProbedPresentButNeverCreated) {
  sim_add_file("ONE.DAT", bytes({0x61, 0x60}));
  // The search accepts the wildcard and matches ONE.DAT, so no message appears, but no file can be
  // opened under the name "*.dat" and no key is loaded.
  EXPECT_EQ(run_keyfeed("*.dat"), 0);
  EXPECT_EQ(sim.stdout_bytes, "");
  EXPECT_TRUE(sim_waiting_keys().empty());
  EXPECT_EQ(sim.files.size(), 1u);
}

TEST_F(KeyfeedTest, HelpShowsBothPagesAndChangesNothingInTheKeyboardState) {
  sim.bda[0x17] = 0x00;
  sim_type_ahead({kF1, key_of('x')});
  sim.bda_writes.clear();
  EXPECT_EQ(run_keyfeed("macro.dat /C+ ?"), 0);

  const std::vector<std::string>& usage = expected_keyfeed_usage_page();
  EXPECT_EQ(usage[0].size(), 62u);
  std::string out = sim.stdout_bytes;
  std::string usage_bytes = usage_then_notice_bytes(usage);
  // Must stop the test on failure, because the notice is cut out of the output at this length.
  ASSERT_EQ(out.substr(0, usage_bytes.size()), usage_bytes);

  // The notice page, as it stays on the screen.
  std::string notice = out.substr(usage_bytes.size());
  std::vector<std::string> lines;
  for (size_t at = 0; at < notice.size();) {
    size_t end = notice.find("\r\n", at);
    // Each notice line has to end in CR LF; going on without one would send the position past the
    // end mark.
    ASSERT_NE(end, std::string::npos);
    lines.push_back(notice.substr(at, end - at));
    at = end + 2;
  }
  ASSERT_EQ(lines.size(), kKeyfeedNoticeLines);
  const std::vector<size_t>& blanks = expected_keyfeed_notice_blank_lines();
  for (size_t i = 0; i < lines.size(); ++i) {
    bool blank = std::find(blanks.begin(), blanks.end(), i) != blanks.end();
    EXPECT_EQ(lines[i].empty(), blank) << "notice line " << i + 1;
    EXPECT_LE(lines[i].size(), kNoticeLineMaxColumns) << "notice line " << i + 1;
    // The first notice line stands on row 1, although the usage page was printed before it, so the
    // screen must have been cleared in between.
    EXPECT_EQ(sim_row_trimmed(static_cast<int>(i + 1)), lines[i]);
  }

  // The F1 typed ahead ended the wait, both of its bytes taken; the other
  // key still waits, and neither the status byte nor the ring was written.
  EXPECT_EQ(sim_waiting_keys(), (std::vector<KeyWord>{key_of('x')}));
  EXPECT_FALSE(sim.console_scan_pending);
  // The tail holds /C+ as well, yet help leaves the locks alone.
  EXPECT_TRUE(sim.bda_writes.empty());
  EXPECT_TRUE(sim.typed.empty());
}

TEST_F(KeyfeedTest, HelpWaitsForAKeyTypedWhileTheUsagePageShows) {
  // Nothing waits when the run starts; the key arrives during it. An empty queue afterwards shows
  // that the wait took it.
  sim_type({key_of('y')});
  EXPECT_EQ(run_keyfeed("?"), 0);
  EXPECT_TRUE(sim.typed.empty());
  EXPECT_GT(sim.stdout_bytes.size(), 1000u);
}

}  // namespace
