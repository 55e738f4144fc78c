// KEYTAPER on the simulated PC: the recording screen, the macro file, the
// key reader and the help.
#include "keyfeed/keyfeed.h"
#include "keytaper/keytaper.h"
#include "platform/key_bios.h"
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

// The screen once the keys a and b are recorded to the file named.
ExpectedScreen expected_a_and_b_recorded(const std::string& name) {
  ExpectedScreen s = expected_recording_start(name, false);
  expect_key_shown(s, 1, 'a');
  expect_key_shown(s, 2, 'b');
  s.put(11, 5, "a`b`");
  return s;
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

// Blanks at the end of the reply are no part of the name (DOS pads names
// with blanks): the macro goes to M.DAT and KEYFEED M.DAT plays it, while
// the screen shows the name as the reply gave it.
TEST_F(KeytaperTest, BlanksAtTheEndOfTheNameAreNoPartOfIt) {
  const struct {
    std::string reply;
    std::string name;  // the reply's first field
  } cases[] = {{"M.DAT  ", "M.DAT  "}, {"M.DAT ,x", "M.DAT "}, {"  m.dat ", "m.dat "}};
  for (const auto& c : cases) {
    sim_reset();
    EXPECT_EQ(run_keytaper("", typed_name(c.reply) + keys_of("ab~")), 0) << c.reply;
    ExpectedScreen s = expected_a_and_b_recorded(c.reply);
    expect_completion(s, c.name);
    expect_screen(s);
    ASSERT_EQ(sim.files.size(), 1u) << c.reply;
    EXPECT_EQ(sim_file_bytes("M.DAT"), "a`b`") << c.reply;
    EXPECT_EQ(run_keyfeed("M.DAT"), 0);
    EXPECT_EQ(sim_waiting_keys(), (std::vector<KeyWord>{'a', 'b'})) << c.reply;
  }
}

TEST_F(KeytaperTest, KeysAreShownByTheirCodeAndWrittenAsEntries) {
  // a, F1, key word 0000h, Alt+~ (scan 7Eh), Ctrl+A, key code 255 and
  // Enter; then "~".
  std::vector<KeyWord> keys = {key_of('a'), kF1, 0x0000, extended_key(0x7E), 0x1E01, 0x00FF, kEnter};
  EXPECT_EQ(run_keytaper("", typed_name("keys.mac") + keys + keys_of("~")), 0);
  std::string text = bytes({0x61, 0x60, 0x00, 0x3B, 0x60, 0x00, 0x00, 0x60, 0x00, 0x7E, 0x60, 0x01, 0x60,
                            0xFF, 0x60});
  EXPECT_EQ(sim_file_bytes("KEYS.MAC"), text + bytes({0x0D, 0x60}));
  ExpectedScreen s = expected_recording_start("keys.mac", false);
  int codes[] = {97, -59, 0, -126, 1, 255, 13};
  for (int k = 1; k <= 7; ++k) expect_key_shown(s, k, codes[k - 1]);
  // Row 11 shows the macro text raw: the Enter's 0Dh sends the cursor back
  // to column 1 before the last separator.
  s.put(11, 5, text);
  s.put(11, 1, "`");
  expect_completion(s, "keys.mac");
  for (int r : {1, 3, 5, 8, 18, 20, 21}) EXPECT_EQ(sim_row_trimmed(r), s.row(r)) << "row " << r;
  EXPECT_EQ(sim_row(11).substr(0, 19), s.row(11).substr(0, 19));
}

// The separator cannot stand inside a key: a backquote, or an extended key
// with scan code 60h, would end the macro when it is played. Each is
// refused with the bell, shown nowhere, and does not count.
TEST_F(KeytaperTest, KeysThatWouldEndTheMacroAreRefusedWithTheBell) {
  std::vector<KeyWord> keys = {key_of('`'), key_of('a'), extended_key(0x60), key_of('`'), key_of('b')};
  EXPECT_EQ(run_keytaper("", typed_name("q.dat") + keys + keys_of("~")), 0);
  EXPECT_EQ(sim_file_bytes("Q.DAT"), bytes({'a', 0x60, 'b', 0x60}));
  EXPECT_EQ(sim.bell_count, 3);
  ExpectedScreen s = expected_a_and_b_recorded("q.dat");
  expect_completion(s, "q.dat");
  expect_screen(s);

  // Fifteen keys are still fifteen recorded keys, refusals in between.
  sim_reset();
  std::vector<KeyWord> many;
  for (int i = 0; i < 15; ++i) many = many + std::vector<KeyWord>{key_of('`'), key_of('k')};
  EXPECT_EQ(run_keytaper("", typed_name("k.dat") + many), 0);
  EXPECT_EQ(sim_file_bytes("K.DAT"), [] {
    std::string s;
    for (int i = 0; i < 15; ++i) s += "k`";
    return s;
  }());
  EXPECT_EQ(sim.bell_count, 15);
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

// A name that cannot be written, or that KEYFEED could never play, is
// refused as soon as it is given: no key is read, no file is made or
// changed, and the run ends with exit code 1.
TEST_F(KeytaperTest, ANameThatCannotBeWrittenOrPlayedIsRefusedBeforeRecording) {
  const struct {
    const char* what;
    std::string name;
    int handle_limit;
    bool close_fails = false;
    const char* why = " could not be written.  No macro was recorded.";
  } cases[] = {
      {"bad path", "NODIR\\M.DAT", 15},
      {"a close that fails, existing file", "OLD.DAT", 15, true},
      {"a close that fails, new file", "NEW.DAT", 15, true},
      {"read-only file", "RO.DAT", 15},
      {"a directory", "SUB", 15},
      {"no free handle, existing file", "OLD.DAT", 0},
      {"no free handle, new file", "NEW.DAT", 0},
      {"a slash, which ends KEYFEED's run", "sub/m.dat", 15, false, ": KEYFEED can not play a name holding /, *, ?, a blank or a control byte.  No macro was recorded."},
      {"a question mark, KEYFEED's help", "m?.dat", 15, false, ": KEYFEED can not play a name holding /, *, ?, a blank or a control byte.  No macro was recorded."},
      {"a wildcard", "*.dat", 15, false, ": KEYFEED can not play a name holding /, *, ?, a blank or a control byte.  No macro was recorded."},
      {"a quoted blank, which ends KEYFEED's name", "\"a b.dat\"", 15, false, ": KEYFEED can not play a name holding /, *, ?, a blank or a control byte.  No macro was recorded."},
      {"only blanks, quoted", "\"   \"", 15, false, ": KEYFEED can not play a name holding /, *, ?, a blank or a control byte.  No macro was recorded."},
      {"a control byte", "a\x01" "b.dat", 15, false, ": KEYFEED can not play a name holding /, *, ?, a blank or a control byte.  No macro was recorded."},
      {"65 bytes, past KEYFEED's probe", "SUB\\" + std::string(57, 'x') + ".DAT", 15, false, ": KEYFEED can not play a name longer than 64 bytes.  No macro was recorded."},
      {"80 bytes, past the file services", "SUB\\" + std::string(72, 'x') + ".DAT", 15, false, ": KEYFEED can not play a name longer than 64 bytes.  No macro was recorded."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    sim_reset();
    sim_add_file("RO.DAT", "old", kAttrReadOnly);
    sim_add_file("OLD.DAT", "a`");
    sim_add_directory("SUB");
    const std::map<std::string, SimFile> before = sim.files;
    sim.handle_limit = c.handle_limit;
    sim.close_fails = c.close_fails;
    EXPECT_EQ(run_keytaper("", typed_name(c.name) + keys_of("ab~")), 1);
    std::string shown = c.name[0] == '"' ? c.name.substr(1, c.name.size() - 2) : c.name;
    // DOS echoes a control byte in the reply as ^A; a long reply and its
    // line wrap at column 80.
    if (4 + shown.size() + strlen(c.why) <= 80 && c.name.find('\x01') == std::string::npos) {
      expect_screen(expected_refusal(c.name, shown + c.why));
    } else {
      std::string screen;
      for (int r = 1; r <= 25; ++r) screen += sim_row(r);
      EXPECT_NE(screen.find(shown + c.why), std::string::npos);
      EXPECT_EQ(screen.find("Please type"), std::string::npos);
    }
    EXPECT_EQ(sim.typed.size(), 3u);  // the keys were never read
    ASSERT_EQ(sim.files.size(), before.size());
    for (const auto& [path, file] : before) {
      ASSERT_TRUE(sim.files.count(path)) << path;
      EXPECT_EQ(sim.files[path].bytes, file.bytes) << path;
      EXPECT_EQ(sim.files[path].attributes, file.attributes) << path;
    }
  }
}

// Names up to KEYFEED's 64 bytes, an existing file among them, pass the
// check; the check itself changes nothing before the keys are typed.
TEST_F(KeytaperTest, AWritableNameIsCheckedWithoutChangingTheFile) {
  sim_add_directory("SUB");
  sim_add_file("OLD.DAT", "a`", kAttrHidden | kAttrArchive);
  const std::string long_name = "SUB\\" + std::string(56, 'x') + ".DAT";  // 64 bytes
  ASSERT_EQ(long_name.size(), 64u);
  EXPECT_EQ(run_keytaper("", typed_name(long_name) + keys_of("z~")), 0);
  EXPECT_EQ(sim_file_bytes(long_name), "z`");

  // Before anything is recorded the name is asked whether it is a device,
  // the old file is opened for writing and closed, never cut, and a new
  // file beside it is made and removed at once: a run that DOS ends while
  // the keys are typed (Ctrl+Break) leaves the disk as it was.
  const std::map<std::string, SimFile> before = sim.files;
  sim.os_calls.clear();
  sim_set_command_tail("");
  sim_type(typed_name("old.dat"));
  EXPECT_THROW(sim_run(keytaper_main), SimHang);
  EXPECT_EQ(sim.os_calls,
            (std::vector<std::string>{"line_input", "set_critical_error_handler", "open_read_only old.dat", "device_info",
                                      "close", "get_attributes old.dat", "open_read_write old.dat", "close",
                                      "open_read_only KEYFEEDA.$$$", "create KEYFEEDA.$$$",
                                      "close", "delete KEYFEEDA.$$$", "set_critical_error_handler"}));
  ASSERT_EQ(sim.files.size(), before.size());
  for (const auto& [path, file] : before) EXPECT_EQ(sim.files[path].bytes, file.bytes) << path;
}

// The disk fills while the macro is written: the new file is removed and
// an old file stays as it was, even on a disk where the old file's space
// would have held the new macro.
TEST_F(KeytaperTest, AFileThatCannotBeWrittenWholeIsReportedAndNotLeftBehind) {
  for (bool existing : {false, true}) {
    SCOPED_TRACE(existing ? "existing file" : "new file");
    sim_reset();
    if (existing) sim_add_file("FULL.DAT", "x`y`");
    sim.disk_free = existing ? 1 : 3;
    EXPECT_EQ(run_keytaper("", typed_name("FULL.DAT") + keys_of("ab~")), 1);
    ExpectedScreen s = expected_a_and_b_recorded("FULL.DAT");
    expect_not_written(s, "FULL.DAT");
    expect_screen(s);
    if (existing) {
      ASSERT_EQ(sim.files.size(), 1u);
      EXPECT_EQ(sim_file_bytes("FULL.DAT"), "x`y`");
    } else {
      EXPECT_TRUE(sim.files.empty());
    }
  }
}

// Whichever disk call meets a critical error that the user fails, the old
// file is whole afterwards: its old bytes, or the new macro when the run
// says it was recorded; nothing else is left on the disk.
TEST_F(KeytaperTest, AnOldFileIsWholeWhicheverCallFails) {
  for (int n = 1; n <= 12; ++n) {
    sim_reset();
    sim_add_file("OLD.DAT", "o`l`d`");
    sim.critical_error_countdown = n;
    int code = run_keytaper("", typed_name("OLD.DAT") + keys_of("ab~"));
    EXPECT_EQ(sim_file_bytes("OLD.DAT"), code == 0 ? "a`b`" : "o`l`d`") << "call " << n;
    // The check's empty file stays only where DOS failed its delete.
    bool delete_failed = std::find(sim.os_calls.begin(), sim.os_calls.end(), "critical error in delete") !=
                         sim.os_calls.end();
    EXPECT_EQ(sim.files.size(), delete_failed ? 2u : 1u) << "call " << n;
    if (delete_failed) {
      EXPECT_EQ(sim_file_bytes("KEYFEEDA.$$$"), "") << "call " << n;
    }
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
