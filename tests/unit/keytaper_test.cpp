// KEYTAPER on the simulated PC: the recording screen, the macro file, the
// key reader and the help.
#include "injector/injector.h"
#include "recorder/key_bios.h"
#include "recorder/recorder.h"
#include "tests/expectations/recording_screen.h"
#include "tests/unit/bench.h"

namespace {

using KeytaperTest = SimTest;

std::vector<KeyWord> typed_name(const std::string& reply) {
  std::vector<KeyWord> keys = keys_of(reply);
  keys.push_back(kEnter);
  return keys;
}

std::vector<KeyWord> operator+(std::vector<KeyWord> a, const std::vector<KeyWord>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

void expect_screen(const ExpectedScreen& expected) {
  for (int r = 1; r <= 25; ++r) EXPECT_EQ(sim_row_trimmed(r), expected.row(r)) << "row " << r;
}

TEST_F(KeytaperTest, TildeFirstWritesAnEmptyFileAndKeepsTheCountAt15) {
  EXPECT_EQ(run_keytaper("", typed_name("m.dat") + keys_of("~")), 0);
  EXPECT_EQ(sim_file_bytes("M.DAT"), "");
  ExpectedScreen s = expected_recording_start("m.dat", false);
  expect_completion(s, "m.dat");
  expect_screen(s);
  // The writing line leaves the label's tail and the count visible.
  EXPECT_EQ(sim_row_trimmed(18), "    Writing m.dat now.ng:             15");
}

TEST_F(KeytaperTest, FifteenKeysEndTheRecordingWithoutATilde) {
  std::string letters = "abcdefghijklmno";
  sim_type(typed_name("FIFTEEN.DAT") + keys_of(letters) + keys_of("p"));
  sim_set_command_tail("");
  EXPECT_EQ(sim_run(keytaper_main), 0);

  std::string expected_file;
  ExpectedScreen s = expected_recording_start("FIFTEEN.DAT", false);
  for (int k = 1; k <= 15; ++k) {
    expect_key_shown(s, k, letters[k - 1]);
    expected_file += bytes({letters[k - 1], 0x60});
  }
  s.put(11, 5, expected_file);
  expect_completion(s, "FIFTEEN.DAT");
  expect_screen(s);
  EXPECT_EQ(sim_row(8).substr(64, 4), " 111");  // the 15th code, "o", at column 65
  EXPECT_EQ(sim_file_bytes("FIFTEEN.DAT"), expected_file);
  // The key typed after the 15th is never read.
  ASSERT_EQ(sim.typed.size(), 1u);
  EXPECT_EQ(sim.typed.front(), keys_of("p"));
}

TEST_F(KeytaperTest, AnEmptyReplyRecordsToTheDefaultName) {
  for (const std::string& reply : {std::string(""), std::string("   "), std::string(",x.dat")}) {
    sim_reset();
    EXPECT_EQ(run_keytaper("", typed_name(reply) + keys_of("~")), 0);
    EXPECT_TRUE(sim_has_file("KEYFEED.DAT")) << reply;
    ExpectedScreen s = expected_recording_start(reply, true);
    expect_completion(s, "KEYFEED.DAT");
    expect_screen(s);
    EXPECT_EQ(sim_row(3).substr(47, 11), "KEYFEED.DAT");
  }
}

TEST_F(KeytaperTest, KeysAreShownByTheirCodeAndWrittenAsEntries) {
  // a, F1, key word 0000h, backquote, Alt+~ (scan 7Eh) and Enter; then "~".
  std::vector<KeyWord> keys = {key_of('a'), kF1, 0x0000, key_of('`'), extended_key(0x7E), kEnter};
  EXPECT_EQ(run_keytaper("", typed_name("keys.mac") + keys + keys_of("~")), 0);
  std::string file = bytes({0x61, 0x60, 0x00, 0x3B, 0x60, 0x00, 0x00, 0x60, 0x60, 0x60, 0x00, 0x7E,
                            0x60, 0x0D, 0x60});
  EXPECT_EQ(sim_file_bytes("KEYS.MAC"), file);
  ExpectedScreen s = expected_recording_start("keys.mac", false);
  int codes[] = {97, -59, 0, 96, -126, 13};
  for (int k = 1; k <= 6; ++k) expect_key_shown(s, k, codes[k - 1]);
  // Row 11 shows the macro text raw: the Enter's 0Dh sends the cursor back
  // to column 1 before the last separator.
  s.put(11, 5, bytes({0x61, 0x60, 0x00, 0x3B, 0x60, 0x00, 0x00, 0x60, 0x60, 0x60, 0x00, 0x7E, 0x60}));
  s.put(11, 1, "`");
  expect_completion(s, "keys.mac");
  for (int r : {1, 3, 5, 8, 18, 20, 21}) EXPECT_EQ(sim_row_trimmed(r), s.row(r)) << "row " << r;
  EXPECT_EQ(sim_row(11).substr(0, 17), s.row(11).substr(0, 17));
}

TEST_F(KeytaperTest, KeysWaitingBeforeAKeyIsAwaitedAreDiscarded) {
  sim_type(typed_name("D.DAT"));
  sim_type_together(keys_of("abc"));  // b and c arrive while the screen updates
  sim_type(keys_of("d~"));
  sim_set_command_tail("");
  EXPECT_EQ(sim_run(keytaper_main), 0);
  EXPECT_EQ(sim_file_bytes("D.DAT"), bytes({'a', 0x60, 'd', 0x60}));
}

TEST_F(KeytaperTest, ARecordedMacroPlaysBackThroughKeyfeed) {
  std::vector<KeyWord> keys = keys_of("dir") + std::vector<KeyWord>{kEnter, kF1, extended_key(0x48)};
  EXPECT_EQ(run_keytaper("", typed_name("play.dat") + keys + keys_of("~")), 0);
  EXPECT_EQ(sim_file_bytes("PLAY.DAT"),
            bytes({0x64, 0x60, 0x69, 0x60, 0x72, 0x60, 0x0D, 0x60, 0x00, 0x3B, 0x60, 0x00, 0x48, 0x60}));

  EXPECT_EQ(run_keyfeed("play.dat"), 0);
  // The next program reads through the BIOS the characters and extended
  // keys that were typed; a plain key's own scan code is not kept.
  std::vector<KeyWord> read;
  while (peek_key_word()) read.push_back(take_key_word());
  ASSERT_EQ(read.size(), keys.size());
  for (size_t i = 0; i < keys.size(); ++i) {
    bool extended = (keys[i] & 0xFF) == 0;
    EXPECT_EQ(read[i], extended ? keys[i] : (keys[i] & 0xFF)) << i;
  }
}

TEST_F(KeytaperTest, AFileThatCannotBeWrittenIsReportedAndNotLeftBehind) {
  const struct {
    const char* what;
    const char* name;
    uint32_t disk_free;
    int handle_limit;
  } cases[] = {
      {"bad path", "NODIR\\M.DAT", 1000, 15},
      {"read-only file", "RO.DAT", 1000, 15},
      {"full disk", "FULL.DAT", 3, 15},
      {"no free handle", "H.DAT", 1000, 0},
  };
  for (const auto& c : cases) {
    sim_reset();
    sim_add_file("RO.DAT", "old", kAttrReadOnly);
    sim.disk_free = c.disk_free;
    sim.handle_limit = c.handle_limit;
    EXPECT_EQ(run_keytaper("", typed_name(c.name) + keys_of("ab~")), 1) << c.what;
    ExpectedScreen s = expected_recording_start(c.name, false);
    expect_key_shown(s, 1, 'a');
    expect_key_shown(s, 2, 'b');
    s.put(11, 5, "a`b`");
    expect_not_written(s, c.name);
    expect_screen(s);
    EXPECT_EQ(sim_file_bytes("RO.DAT"), "old") << c.what;
    EXPECT_EQ(sim.files.size(), 1u) << c.what;  // no partial file is left
  }
}

TEST_F(KeytaperTest, HelpShowsBothPagesAndTouchesNoFile) {
  sim_type_ahead({kF1});
  EXPECT_EQ(run_keytaper("x?y", {}), 0);
  std::string usage;
  for (const std::string& line : expected_keytaper_usage_page()) usage += line + "\r\n";
  EXPECT_EQ(expected_keytaper_usage_page()[0].size(), 70u);
  ASSERT_EQ(sim.stdout_bytes.substr(0, usage.size()), usage);

  std::string notice = sim.stdout_bytes.substr(usage.size());
  const std::vector<size_t>& blanks = expected_keytaper_notice_blank_lines();
  size_t line = 0;
  for (size_t at = 0; at < notice.size(); ++line) {
    size_t end = notice.find("\r\n", at);
    ASSERT_NE(end, std::string::npos);
    std::string text = notice.substr(at, end - at);
    bool blank = std::find(blanks.begin(), blanks.end(), line) != blanks.end();
    EXPECT_EQ(text.empty(), blank) << "notice line " << line + 1;
    EXPECT_LE(text.size(), kNoticeLineMaxColumns);
    EXPECT_EQ(sim_row_trimmed(static_cast<int>(line + 1)), text);
    at = end + 2;
  }
  EXPECT_EQ(line, kKeytaperNoticeLines);
  EXPECT_TRUE(sim_waiting_keys().empty());
  EXPECT_FALSE(sim.console_scan_pending);
  EXPECT_TRUE(sim.os_calls.empty());
  EXPECT_TRUE(sim.files.empty());
}

TEST_F(KeytaperTest, KeyReaderDiscardsWaitingKeysAndCodesTheNextOne) {
  const struct {
    KeyWord word;
    KeyCode code;
  } cases[] = {{0x1E61, 97},   {0xE00D, 13}, {0x1C0D, 13}, {0x00E0, 224},
               {0x3B00, -59},  {0x1E00, -30}, {0x0000, 0}, {0xFF00, -255}, {0x00FF, 255}};
  for (const auto& c : cases) {
    sim_reset();
    sim.bios_drops_enhanced_keys = false;  // an older BIOS hands out every key word
    sim_type_ahead(keys_of("xyz"));
    sim_type({c.word});
    EXPECT_EQ(read_key_code(), c.code) << std::hex << c.word;
    EXPECT_TRUE(sim_waiting_keys().empty());
    EXPECT_TRUE(sim.typed.empty());
  }
}

// The standard keyboard services never hand out F11 or F12, and give a grey
// cursor key as its plain form: what KEYTAPER records on such a BIOS.
TEST_F(KeytaperTest, KeysOnlyAnEnhancedKeyboardHasAreNeverRecorded) {
  const KeyWord kF11 = 0x8500;
  const KeyWord kGreyUp = 0x48E0;
  EXPECT_EQ(run_keytaper("", typed_name("E.DAT") + std::vector<KeyWord>{kF11, kGreyUp} + keys_of("~")), 0);
  EXPECT_EQ(sim_file_bytes("E.DAT"), bytes({0x00, 0x48, 0x60}));
}

}  // namespace
