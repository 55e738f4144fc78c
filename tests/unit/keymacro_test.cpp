// KEYMACRO on the simulated PC: the command tail, the key names, the file
// it writes checked against KEYTAPER's, its listing checked against what
// KEYFEED loads, refusals, failures and the usage.
#include <set>

#include "keymacro/arguments.h"
#include "keymacro/key_list.h"
#include "keymacro/key_names.h"
#include "keymacro/keymacro.h"
#include "keymacro/keymacro_texts.h"
#include "keymacro/report.h"
#include "keytaper/keytaper.h"
#include "sim/sim_keyboard.h"
#include "tests/expectations/keymacro_cases.h"
#include "tests/unit/bench.h"

void PrintTo(const NamedKey& k, std::ostream* os) {
  char word[8];
  snprintf(word, sizeof word, "%04Xh", k.typed);
  *os << k.name << " (typed as " << word << ")";
}

void PrintTo(const ScriptCase& c, std::ostream* os) { *os << c.label; }

namespace {

using KeymacroTest = SimTest;

const std::string kCrLf = "\r\n";
const std::string kPast15 = "more than 15 keys; KEYMACRO FILE /S KEY... takes up to 2000";

std::vector<KeyWord> operator+(std::vector<KeyWord> a, const std::vector<KeyWord>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

std::vector<KeyWord> typed_name(const std::string& reply) { return keys_of(reply) + std::vector<KeyWord>{kEnter}; }

// The bytes KEYTAPER records for these typed key words, on a BIOS whose
// basic services hand out every key.
std::string recorded_by_keytaper(const std::vector<KeyWord>& typed) {
  sim_reset();
  sim.bios_drops_enhanced_keys = false;
  EXPECT_EQ(run_keytaper("", typed_name("T.DAT") + typed + keys_of("~")), 0);
  return sim_file_bytes("T.DAT");
}

// The bytes KEYMACRO writes for this tail after the file name.
std::string written_by_keymacro(const std::string& keys) {
  sim_reset();
  EXPECT_EQ(run_keymacro("K.DAT " + keys), 0) << keys << ": " << sim.stderr_bytes;
  return sim_has_file("K.DAT") ? sim_file_bytes("K.DAT") : "(none)";
}

std::string lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 0x20);
  return s;
}

std::string upper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 0x20);
  return s;
}

// The key names are a text of the program's stream: unpacked as KEYMACRO
// unpacks it when it starts.
KeyWord key_of_text(const std::string& name) {
  unpack_keymacro_texts();
  return key_of_name(ByteView{reinterpret_cast<const uint8_t*>(name.data()), static_cast<uint16_t>(name.size())});
}

std::string name_of_key(KeyWord key) {
  unpack_keymacro_texts();
  drop_line_from(0);
  put_key_name(key);
  ByteView line = line_so_far();
  std::string name(reinterpret_cast<const char*>(line.data), line.length);
  drop_line_from(0);
  return name;
}

// Every key word KEYFEED can load: plain 01h-FFh and extended 00h-FFh,
// but the backquote's (60h ends a field wherever it stands).
std::vector<KeyWord> loadable_words() {
  std::vector<KeyWord> words;
  for (int code = 0; code < 0x100; ++code) {
    if (code == 0x60) continue;
    if (code != 0) words.push_back(static_cast<KeyWord>(code));
    words.push_back(static_cast<KeyWord>(code << 8));
  }
  return words;
}

// --- the names ------------------------------------------------------------

class NamedKeyTest : public ::testing::TestWithParam<NamedKey> {
 protected:
  void SetUp() override { sim_reset(); }
};

// The macro format can not carry a key whose code is 60h: KEYTAPER records
// Ctrl+F3 (6000h) as 00h 60h 60h, which ends the macro before it.
bool carried_by_macro_files(const NamedKey& k) {
  KeyWord loaded = loaded_word(k.typed);
  return loaded != 0x0060 && loaded != 0x6000;
}

// The file KEYMACRO writes for a name is the file KEYTAPER records when the
// key is pressed, and the name is taken in any case; a key the macro format
// can not carry is refused.
TEST_P(NamedKeyTest, WritesWhatKeytaperRecordsForThatKey) {
  const NamedKey& k = GetParam();
  if (!carried_by_macro_files(k)) {
    EXPECT_EQ(run_keymacro("K.DAT " + k.name), 1);
    EXPECT_EQ(sim.stderr_bytes, k.name + ": 60h, the backquote, would end the macro\r\n");
    EXPECT_FALSE(sim_has_file("K.DAT"));
    return;
  }
  std::string recorded = recorded_by_keytaper({k.typed});
  EXPECT_EQ(written_by_keymacro(k.name), recorded);
  EXPECT_EQ(written_by_keymacro(lower(k.name)), recorded);
  EXPECT_EQ(written_by_keymacro(upper(k.name)), recorded);
  EXPECT_EQ(key_of_text(k.name), loaded_word(k.typed));
}

std::string row_name(const ::testing::TestParamInfo<NamedKey>& info) {
  std::string s;
  for (char c : info.param.name) s += c == '+' ? "_" : c == '-' ? "_dash_" : c == '^' ? "caret_" : std::string(1, c);
  return s;
}

INSTANTIATE_TEST_SUITE_P(EveryName, NamedKeyTest, ::testing::ValuesIn(named_keys()), row_name);
INSTANTIATE_TEST_SUITE_P(OtherName, NamedKeyTest, ::testing::ValuesIn(other_key_names()), row_name);

// The table holds the listed names and no other: the name shown for each
// loadable key word is a listed one, one character, or code:/scan:. Only
// Ctrl+H, Ctrl+I and Ctrl+M are shown by their other names (Backspace,
// Tab, Enter: the same character codes), and Ctrl+F3 is never loaded.
TEST(KeyNameTable, HoldsExactlyTheListedNames) {
  std::set<std::string> listed;
  for (const NamedKey& k : named_keys())
    if (carried_by_macro_files(k)) listed.insert(k.name);
  std::set<std::string> shown;
  for (KeyWord word : loadable_words()) {
    std::string name = name_of_key(word);
    bool generic = name.size() == 1 || name.rfind("code:", 0) == 0 || name.rfind("scan:", 0) == 0;
    if (!generic) shown.insert(name);
  }
  for (const char* alias : {"Ctrl+H", "Ctrl+I", "Ctrl+M"}) listed.erase(alias);
  EXPECT_EQ(shown, listed);
}

// Every name shown reads back as its key, as a name or as one character,
// and fits the listing's column.
TEST(KeyNameTable, EveryShownNameReadsBackAsItsKey) {
  for (KeyWord word : loadable_words()) {
    std::string name = name_of_key(word);
    SCOPED_TRACE(name);
    ASSERT_FALSE(name.empty());
    EXPECT_LE(name.size(), 10u);
    EXPECT_EQ(name.find_first_of(" \t\"`"), std::string::npos);
    KeyWord back = name.size() == 1 ? static_cast<KeyWord>(static_cast<uint8_t>(name[0])) : key_of_text(name);
    EXPECT_EQ(back, word);
  }
}

TEST(KeyNameTable, CodeAndScanTakeTwoHexadecimalDigitsInAnyCase) {
  const struct {
    const char* name;
    KeyWord key;
  } cases[] = {
      {"code:41", 0x0041}, {"CODE:7e", 0x007E}, {"code:FF", 0x00FF}, {"code:00", 0x0000},
      {"scan:3B", 0x3B00}, {"Scan:ff", 0xFF00}, {"scan:00", 0x0000}, {"code:4", kNoKey},
      {"code:041", kNoKey}, {"code:G1", kNoKey}, {"code:", kNoKey},  {"code 41", kNoKey},
      {"codes:41", kNoKey}, {"key:41", kNoKey},  {"F0", kNoKey},      {"F13", kNoKey},
      {"Ctrl+1", kNoKey},  {"Alt+F11", kNoKey}, {"Shift+A", kNoKey},  {"Ctrl+", kNoKey},
      {"Enter ", kNoKey},  {"Ctrl+AB", kNoKey}, {"", kNoKey},         {"Alt+-", kNoKey},
      {"Alt--", kNoKey},   {"-Enter", kNoKey},  {"Ctrl-", kNoKey},    {"^", kNoKey},
      {"^1", kNoKey},      {"^CC", kNoKey},     {"^[", kNoKey},       {"B S", kNoKey},
      {"Shift-A", kNoKey}, {"Ctrl-Enterx", kNoKey},
  };
  for (const auto& c : cases) EXPECT_EQ(key_of_text(c.name), c.key) << c.name;
}

// --- the command tail -----------------------------------------------------

TEST(CommandTail, SplitsAtBlanksOutsideQuotesAndEndsEachArgumentWithANul) {
  const struct {
    std::string tail;
    std::vector<std::string> arguments;
  } cases[] = {
      {"", {}},
      {"   \t ", {}},
      {"M.DAT \"cd \\src\" Enter", {"M.DAT", "\"cd \\src\"", "Enter"}},
      {"  M.DAT\t\tF1  ", {"M.DAT", "F1"}},
      {"M.DAT \"a b\" \"c d", {"M.DAT", "\"a b\"", "\"c d"}},
      {"a\"b c\"d e", {"a\"b c\"d", "e"}},
      {"M.DAT \"\" x", {"M.DAT", "\"\"", "x"}},
      {"M.DAT \" \"", {"M.DAT", "\" \""}},
      {std::string("a\0b c", 5), {std::string("a\0b", 3), "c"}},
  };
  for (const auto& c : cases) {
    TailArguments out;
    split_command_tail(ByteView{reinterpret_cast<const uint8_t*>(c.tail.data()), static_cast<uint16_t>(c.tail.size())},
                       out);
    std::vector<std::string> got;
    for (uint16_t i = 0; i < out.list.count; ++i) {
      const ByteView& item = out.list.items[i];
      got.emplace_back(reinterpret_cast<const char*>(item.data), item.length);
      EXPECT_EQ(item.data[item.length], 0x00) << c.tail;
      EXPECT_GE(item.data, out.storage);
      EXPECT_LE(item.data + item.length, out.storage + sizeof out.storage - 1);
    }
    EXPECT_EQ(got, c.arguments) << c.tail;
  }
}

TEST(CommandTail, TakesAtMost127BytesAnd64Arguments) {
  std::string tail;
  while (tail.size() < 300) tail += "k ";
  TailArguments out;
  split_command_tail(ByteView{reinterpret_cast<const uint8_t*>(tail.data()), static_cast<uint16_t>(tail.size())}, out);
  EXPECT_EQ(out.list.count, 64u);
  std::string long_word(200, 'w');
  split_command_tail(ByteView{reinterpret_cast<const uint8_t*>(long_word.data()), 200}, out);
  ASSERT_EQ(out.list.count, 1u);
  EXPECT_EQ(out.list.items[0].length, 127u);
}

// --- writing --------------------------------------------------------------

// A whole line of keys, texts and names together, typed into KEYTAPER and
// named to KEYMACRO, gives the same file; so does every key word given by
// its code or scan code.
TEST_F(KeymacroTest, ALineOfKeysWritesWhatKeytaperRecords) {
  std::vector<KeyWord> typed = keys_of("cd \\src") + std::vector<KeyWord>{kEnter, 0x3B00, 0x1E01, 0x2D00, 0x8100};
  EXPECT_EQ(written_by_keymacro("\"cd \\src\" Enter F1 Ctrl+A Alt+X Alt+0"), recorded_by_keytaper(typed));
  EXPECT_EQ(written_by_keymacro("c d Space \\ s r c code:0D scan:3b code:01 scan:2D scan:81"),
            recorded_by_keytaper(typed));
  for (KeyWord word : loadable_words()) {
    if (word == '~') continue;  // ends KEYTAPER's recording
    char name[8];
    snprintf(name, sizeof name, (word & 0xFF) ? "code:%02X" : "scan:%02X", (word & 0xFF) ? word & 0xFF : word >> 8);
    ASSERT_EQ(written_by_keymacro(name), recorded_by_keytaper({word})) << name;
  }
}

// On DOS a byte of the command tail is a character of the DOS code page:
// in a text and alone it is one key, whatever its value.
TEST_F(KeymacroTest, EachByteOfATextIsOneKey) {
  EXPECT_EQ(written_by_keymacro("\"\x82t\xE9\" \x82 \xFF"), recorded_by_keytaper({0x82, 't', 0xE9, 0x82, 0xFF}));
  EXPECT_EQ(sim.stderr_bytes, "");
}

TEST_F(KeymacroTest, FifteenKeysAreWrittenAndAnExistingFileReplaced) {
  sim_add_file("M.DAT", "old macro, longer than the new one");
  EXPECT_EQ(run_keymacro("m.dat \"abcdefghijklmn\" Enter"), 0);
  EXPECT_EQ(sim_file_bytes("M.DAT"), letters_macro(14) + bytes({0x0D, 0x60}));
  EXPECT_EQ(sim.stdout_bytes + sim.stderr_bytes, "m.dat: 15 keys\r\n");
  EXPECT_TRUE(sim.handles.empty());
  EXPECT_EQ(run_keymacro("e.dat \"\""), 0);  // an empty text: an empty macro
  EXPECT_EQ(sim_file_bytes("E.DAT"), "");
}

// Each refusal is one line naming the argument, exit code 1, and no file
// created, opened or changed.
TEST_F(KeymacroTest, RefusedListsAndNamesTouchNoFile) {
  std::string name64(60, 'N');
  name64 += ".DAT";
  const struct {
    std::string tail;
    std::string message;
  } cases[] = {
      {"M.DAT Enter Bogus", "Bogus: unknown key, see KEYMACRO ?"},
      {"M.DAT ctrl+a ctrl+ab", "ctrl+ab: unknown key, did you mean Ctrl+A?"},
      {"M.DAT PgUpp", "PgUpp: unknown key, did you mean PgUp?"},
      {"M.DAT F0", "F0: unknown key, see KEYMACRO ?"},
      // A key a basic BIOS drops is warned of as it is read, before the
      // refusal of a later word: the words are read once.
      {"M.DAT F11 F10 F9 Alt+F10 Shift+F11",
       "F11: warning: programs that read keys the old way never see it\r\nShift+F11: unknown key, did you mean Shift+F1?"},
      {"M.DAT \"a`b\"", "\"a`b\": 60h, the backquote, would end the macro"},
      {"M.DAT `", "`: 60h, the backquote, would end the macro"},
      {"M.DAT code:60", "code:60: 60h, the backquote, would end the macro"},
      {"M.DAT scan:60", "scan:60: 60h, the backquote, would end the macro"},
      {"M.DAT a b c d e f g h i j k l m n o p", "p: " + kPast15},
      {"M.DAT \"abcdefghijklmnop\"", "\"abcdefghijklmnop\": " + kPast15},
      {"M.DAT \"abcdefghijklmno\" F11", "F11: " + kPast15},
      {"M.DAT F11 bogus",
       "F11: warning: programs that read keys the old way never see it\r\nbogus: unknown key, see KEYMACRO ?"},
      {"M.DAT code:00", "code:00: KEYFEED plays 00h as scan:00"},
      {"M.DAT a CODE:00", "CODE:00: KEYFEED plays 00h as scan:00"},
      {std::string("M.DAT \0", 7), std::string("\0", 1) + ": KEYFEED plays 00h as scan:00"},
      {std::string("M.DAT \"a\0b\"", 11), std::string("\"a\0b\"", 5) + ": KEYFEED plays 00h as scan:00"},
      {"SUB/M.DAT a", "SUB/M.DAT: KEYFEED can not play a name holding /, *, ?, a blank or a control byte"},
      {"N" + name64 + " a", "N" + name64 + ": KEYFEED can not play a name longer than 64 bytes"},
      {"*.DAT a", "*.DAT: KEYFEED can not play a name holding /, *, ?, a blank or a control byte"},
      {"M?.DAT a", "M?.DAT: KEYFEED can not play a name holding /, *, ?, a blank or a control byte"},
      {"\"M 1.DAT\" a", "\"M 1.DAT\": KEYFEED can not play a name holding /, *, ?, a blank or a control byte"},
      {"? Enter", "?: KEYFEED can not play a name holding /, *, ?, a blank or a control byte"},
      {"/S M.DAT a", "/S: put /S after the file name: KEYMACRO FILE /S KEY..."},
      {"/s M.DAT", "/s: put /S after the file name: KEYMACRO FILE /S KEY..."},
      {"M.DAT \"dir Enter", "\"dir Enter: unclosed quote: a text ends with \""},
      {"M.DAT a \"b", "\"b: unclosed quote: a text ends with \""},
      {"M.DAT \"\"x", "\"\"x: unclosed quote: a text ends with \""},
      // A refused argument is quoted by its first 40 bytes.
      {"M.DAT \"" + std::string(38, 'k') + "\"", "\"" + std::string(38, 'k') + "\": " + kPast15},
      {"M.DAT \"" + std::string(39, 'k') + "\"", "\"" + std::string(39, 'k') + "...: " + kPast15},
      {"M.DAT /S \"" + std::string(90, 'k') + "`", "\"" + std::string(39, 'k') + "...: unclosed quote: a text ends with \""},
  };
  for (const auto& c : cases) {
    sim_reset();
    sim_add_file("M.DAT", "old`");
    sim_add_directory("SUB");
    const auto before = sim.files;
    EXPECT_EQ(run_keymacro(c.tail), 1) << c.tail;
    EXPECT_EQ(sim.stderr_bytes, c.message + kCrLf) << c.tail;
    EXPECT_EQ(sim.stdout_bytes, "") << c.tail;
    // At most the name is opened and asked whether it is a device, under
    // the program's critical-error handler.
    for (const std::string& call : sim.os_calls)
      EXPECT_TRUE(call.rfind("open_read_only ", 0) == 0 || call == "device_info" || call == "close" ||
                  call == "set_critical_error_handler")
          << call;
    EXPECT_EQ(sim.files.size(), before.size()) << c.tail;
    EXPECT_EQ(sim_file_bytes("M.DAT"), "old`") << c.tail;
  }
  // A name of exactly 64 bytes is one KEYFEED can play.
  sim_reset();
  EXPECT_EQ(run_keymacro(name64 + " a"), 0) << sim.stderr_bytes;
  EXPECT_EQ(sim_file_bytes(name64), "a`");
}

TEST_F(KeymacroTest, WarnsOfKeysABasicBiosDropsAndStillWrites) {
  EXPECT_EQ(run_keymacro("W.DAT F11 a F12 scan:85 scan:84 scan:FF \"x\""), 0);
  const std::string warning = ": warning: programs that read keys the old way never see it\r\n";
  EXPECT_EQ(sim.stderr_bytes, "F11" + warning + "F12" + warning + "scan:85" + warning + "scan:FF" + warning);
  EXPECT_EQ(sim_file_bytes("W.DAT"), bytes({0, 0x85, 0x60, 'a', 0x60, 0, 0x86, 0x60, 0, 0x85, 0x60, 0, 0x84, 0x60, 0,
                                            0xFF, 0x60, 'x', 0x60}));
  // The rule is the one the simulated enhanced-keyboard BIOS keeps.
  for (int scan = 0; scan < 0x100; ++scan)
    EXPECT_EQ(dropped_by_basic_bios(static_cast<KeyWord>(scan << 8)), sim_bios_drops(static_cast<KeyWord>(scan << 8)))
        << scan;
}

// A file that can not be written whole is reported, in one line after the
// warning for a key that the words held, and not left behind; a file of the
// name is left as it was.
TEST_F(KeymacroTest, AFileThatCannotBeWrittenIsReportedAndNotLeftBehind) {
  const struct {
    const char* what;
    const char* name;
    uint32_t disk_free;
    int handle_limit;
    bool close_fails;
    int critical_error_in_call;  // DOS's prompt, answered "fail"
  } cases[] = {
      {"bad path", "NODIR\\M.DAT", 1000, 15, false, 0},
      {"read-only file", "RO.DAT", 1000, 15, false, 0},
      {"directory", "DIR", 1000, 15, false, 0},
      {"full disk", "FULL.DAT", 3, 15, false, 0},
      {"no free handle", "H.DAT", 1000, 0, false, 0},
      {"failing close", "C.DAT", 1000, 15, true, 0},
      // The device check's open, the name's attributes (no file: it is not
      // opened for writing), the new file's open and create, the write.
      {"critical error in asking the name's attributes", "E.DAT", 1000, 15, false, 2},
      {"critical error in the new file's open", "E.DAT", 1000, 15, false, 3},
      {"critical error in the create", "E.DAT", 1000, 15, false, 4},
      {"critical error in the write", "E.DAT", 1000, 15, false, 5},
  };
  for (const auto& c : cases) {
    sim_reset();
    sim_add_file("RO.DAT", "old", kAttrReadOnly);
    sim_add_directory("DIR");
    sim.disk_free = c.disk_free;
    sim.handle_limit = c.handle_limit;
    sim.close_fails = c.close_fails;
    sim.critical_error_countdown = c.critical_error_in_call;
    EXPECT_EQ(run_keymacro(std::string(c.name) + " F11 b"), 1) << c.what;
    EXPECT_EQ(sim.dos_error_prompts, c.critical_error_in_call != 0) << c.what;
    EXPECT_EQ(sim.stderr_bytes, "F11: warning: programs that read keys the old way never see it\r\n" + std::string(c.name) +
                                    ": could not be written\r\n")
        << c.what;
    EXPECT_EQ(sim_file_bytes("RO.DAT"), "old") << c.what;
    EXPECT_EQ(sim.files.size(), 2u) << c.what;  // no partial file is left
  }
}

// --- scripts --------------------------------------------------------------

class ScriptTest : public ::testing::TestWithParam<ScriptCase> {};

// A script gives the file its keys give on the command line; a refused one
// says where, in one line, and leaves the file and the disk as they were.
TEST_P(ScriptTest, WritesWhatTheSameKeysOnTheCommandLineWrite) {
  const ScriptCase& c = GetParam();
  std::string expected = c.fault.empty() ? written_by_keymacro(c.same_as) : "old`";
  // The same count of keys as for the command line's keys (K.DAT there).
  std::string said = c.fault.empty() ? "M" + sim.stdout_bytes.substr(1) : "";
  sim_reset();
  sim_add_file("M.DAT", "old`");
  sim_add_file(kScriptName, c.script);
  const auto before = sim.files;
  EXPECT_EQ(run_keymacro("M.DAT " + c.keys), c.fault.empty() ? 0 : 1);
  EXPECT_EQ(sim.stderr_bytes, c.fault.empty() ? "" : c.fault + kCrLf);
  EXPECT_EQ(sim.stdout_bytes, said);
  EXPECT_EQ(sim_file_bytes("M.DAT"), expected);
  EXPECT_EQ(sim.files.size(), before.size());
  EXPECT_EQ(sim_file_bytes(kScriptName), c.script);
  EXPECT_TRUE(sim.handles.empty());
}

std::string script_row_name(const ::testing::TestParamInfo<ScriptCase>& info) {
  std::string s;
  for (char c : info.param.label) s += isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return s;
}

INSTANTIATE_TEST_SUITE_P(Scripts, ScriptTest, ::testing::ValuesIn(script_cases()), script_row_name);

// A script that can not be read, for any reason the disk gives, is
// reported by its name and nothing is written.
// Each script is read once, warnings and all, and never after the file is
// written: KEYMACRO EMPTY.DAT f @EMPTY.DAT writes the macro over the
// script (DOS tells no spelling of a file from another) and ends there,
// exit code 0, without reading it back as a script.
TEST_F(KeymacroTest, AScriptIsReadOnceAndNeverAfterTheWrite) {
  sim_add_file("S.TXT", "F11 b");
  EXPECT_EQ(run_keymacro("M.DAT a @S.TXT"), 0) << sim.stderr_bytes;
  EXPECT_EQ(std::count(sim.os_calls.begin(), sim.os_calls.end(), "open_read_only S.TXT"), 1);
  EXPECT_EQ(sim.stderr_bytes, "F11: warning: programs that read keys the old way never see it\r\n");

  sim_reset();
  sim_add_file("EMPTY.DAT", "");
  EXPECT_EQ(run_keymacro("EMPTY.DAT f @EMPTY.DAT"), 0);
  EXPECT_EQ(sim.stderr_bytes, "");
  EXPECT_EQ(sim_file_bytes("EMPTY.DAT"), "f`");
  EXPECT_EQ(std::count(sim.os_calls.begin(), sim.os_calls.end(), "open_read_only EMPTY.DAT"), 2);  // the device check, the script
}

TEST_F(KeymacroTest, AScriptThatCanNotBeReadWritesNothing) {
  const struct {
    const char* what;
    const char* tail;
    int handle_limit;
    int critical_error_in_call;
  } cases[] = {
      {"a directory", "M.DAT @DIR", 15, 0},
      {"a bad path", "M.DAT @NODIR\\S.TXT", 15, 0},
      {"no free handle", "M.DAT @S.TXT", 0, 0},
      // The device check of M.DAT opens first, then the script.
      {"a critical error in its open", "M.DAT a @S.TXT", 15, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    sim_reset();
    sim_add_file("M.DAT", "old`");
    sim_add_file("S.TXT", "a");
    sim_add_directory("DIR");
    sim.handle_limit = c.handle_limit;
    sim.critical_error_countdown = c.critical_error_in_call;
    EXPECT_EQ(run_keymacro(c.tail), 1);
    EXPECT_EQ(sim.dos_error_prompts, c.critical_error_in_call != 0);
    std::string tail = c.tail;
    EXPECT_EQ(sim.stderr_bytes, tail.substr(tail.find('@') + 1) + ": can not be read\r\n");
    EXPECT_EQ(sim_file_bytes("M.DAT"), "old`");
    EXPECT_EQ(sim.files.size(), 3u);
    EXPECT_TRUE(sim.handles.empty());
  }
  // "@" alone is the key, not a script.
  sim_reset();
  EXPECT_EQ(run_keymacro("M.DAT @"), 0);
  EXPECT_EQ(sim_file_bytes("M.DAT"), "@`");
}

// --- showing --------------------------------------------------------------

std::string listing_of(const std::string& macro) {
  sim_reset();
  sim_add_file("M.DAT", macro);
  EXPECT_EQ(run_keymacro("M.DAT"), 0);
  EXPECT_EQ(sim.stderr_bytes, "");
  EXPECT_EQ(sim_file_bytes("M.DAT"), macro);
  EXPECT_TRUE(sim.handles.empty());
  return sim.stdout_bytes;
}

std::vector<KeyWord> loaded_by_keyfeed(const std::string& macro) {
  sim_reset();
  sim_add_file("M.DAT", macro);
  EXPECT_EQ(run_keyfeed("M.DAT"), 0);
  return sim_waiting_keys();
}

TEST_F(KeymacroTest, ListsTheKeysKeyfeedLoads) {
  for (const MacroFile& f : listing_cases()) {
    SCOPED_TRACE(f.label);
    Listing listing = read_listing(listing_of(f.bytes), kCrLf);
    std::vector<KeyWord> loaded = loaded_by_keyfeed(f.bytes);
    EXPECT_EQ(listing.words, loaded);
    EXPECT_EQ(listing.count, static_cast<int>(loaded.size()));
    EXPECT_LE(listing.other_lines.size(), 1u);
    for (size_t i = 0; i < listing.names.size(); ++i) {
      KeyWord named = listing.names[i].size() == 1 ? static_cast<uint8_t>(listing.names[i][0])
                                                   : key_of_text(listing.names[i]);
      EXPECT_EQ(named, listing.words[i]) << listing.names[i];
    }
  }
}

TEST_F(KeymacroTest, SaysWhatIsIgnoredAndWhy) {
  const struct {
    const char* label;
    std::string macro;
    std::string listing;
  } cases[] = {
      {"a recorded macro, nothing ignored", std::string("d`i`r`\r`\0;`", 11),
       " 1  d           0064h\r\n 2  i           0069h\r\n 3  r           0072h\r\n"
       " 4  Enter       000Dh\r\n 5  F1          3B00h\r\n5 keys\r\n"},
      {"an empty file", "", "0 keys\r\n"},
      {"no final separator", "ab", " 1  a           0061h\r\n 2  b           0062h\r\n2 keys\r\n"},
      {"a recorded backquote key", "a```b`",
       " 1  a           0061h\r\n1 key\r\nignored from byte 3 on: a backquote key ends the macro\r\n"},
      {"a doubled separator", "a``b`",
       " 1  a           0061h\r\n1 key\r\nignored from byte 3 on: the macro ends at an empty field\r\n"},
      {"a separator first", "`a`", "0 keys\r\nignored from byte 1 on: the macro ends at an empty field\r\n"},
      {"extended key with scan code 60h", std::string("a`\0``b`", 7),
       " 1  a           0061h\r\n1 key\r\nignored from byte 3 on: scan code 60h ends the macro\r\n"},
      {"extended key with scan code 60h last", std::string("a`\0`", 4),
       " 1  a           0061h\r\n1 key\r\nignored from byte 3 on: scan code 60h ends the macro\r\n"},
      {"scan code 60h, then a key", std::string("a`\0`b`", 6),
       " 1  a           0061h\r\n 2  Ctrl+F5     6200h\r\n2 keys\r\n"},
      {"a lone 00h last", std::string("a`b`\0", 5),
       " 1  a           0061h\r\n 2  b           0062h\r\n2 keys\r\nignored from byte 5 on: a lone 00h at the end\r\n"},
      {"key word 0000h", std::string("\0\0`", 3), " 1  scan:00     0000h\r\n1 key\r\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(listing_of(c.macro), c.listing) << c.label;

  // Past KEYFEED's part, what only KEYSPOOL plays, or why it refuses.
  const struct {
    std::string tail;
    std::string last_line;
    std::string keyspool_part;
  } long_cases[] = {
      {letters_macro(17), "ignored from byte 31 on: keys past the 15th",
       "KEYSPOOL plays, from key 16 on:\r\n16  p           0070h\r\n17  q           0071h\r\n17 keys for KEYSPOOL\r\n"},
      {letters_macro(15) + std::string("\0;`", 3), "ignored from byte 31 on: keys past the 15th",
       "KEYSPOOL plays, from key 16 on:\r\n16  F1          3B00h\r\n16 keys for KEYSPOOL\r\n"},
      {letters_macro(15) + std::string("\0", 1), "ignored from byte 31 on: a lone 00h at the end", ""},
      {letters_macro(15) + "`", "ignored from byte 31 on: the macro ends at an empty field", ""},
      {std::string(70000, 'k'), "ignored from byte 16 on: keys past the 15th",
       "KEYSPOOL refuses it: longer than 36865 bytes\r\n"},
      {std::string(2001, 'k'), "ignored from byte 16 on: keys past the 15th",
       "KEYSPOOL refuses it: more than 2000 keys\r\n"},
  };
  for (const auto& c : long_cases) {
    std::string out = listing_of(c.tail);
    EXPECT_EQ(out.substr(out.rfind("15 keys\r\n")), "15 keys\r\n" + c.last_line + kCrLf + c.keyspool_part);
  }
}

// The listing of a name KEYFEED can not play says so, in the line the
// writing gives for that name, although the file is there to be read.
// Every reason given for ignored bytes holds for the file's bytes, and
// KEYFEED loads from the bytes before the first one ignored what it loads
// from the whole file.
TEST_F(KeymacroTest, EveryReasonForIgnoredBytesIsTrue) {
  std::vector<MacroFile> files = listing_cases();
  files.push_back({"fifteen keys, then scan code 60h", letters_macro(15) + std::string("\0``", 3)});
  files.push_back({"backquote key first", "```a`"});
  files.push_back({"scan code 60h first", std::string("\0``a`", 5)});
  std::set<std::string> reasons;
  for (const MacroFile& f : files) {
    SCOPED_TRACE(f.label);
    Listing listing = read_listing(listing_of(f.bytes), kCrLf);
    if (listing.other_lines.empty()) continue;
    ASSERT_EQ(listing.other_lines.size(), 1u);
    const std::string& line = listing.other_lines[0];
    size_t on = line.find(" on: ");
    ASSERT_EQ(line.rfind("ignored from byte ", 0), 0u) << line;
    ASSERT_NE(on, std::string::npos) << line;
    size_t at = std::stoul(line.substr(18, on - 18)) - 1;  // 0-based
    std::string why = line.substr(on + 5);
    reasons.insert(why);
    ASSERT_LT(at, f.bytes.size()) << line;
    auto byte = [&](size_t i) { return i < f.bytes.size() ? static_cast<uint8_t>(f.bytes[i]) : -1; };
    if (why == "scan code 60h ends the macro") {
      EXPECT_EQ(byte(at), 0x00);
      EXPECT_EQ(byte(at + 1), 0x60);
    } else if (why == "a lone 00h at the end") {
      EXPECT_EQ(byte(at), 0x00);
      EXPECT_EQ(at + 1, f.bytes.size());
    } else if (why == "a backquote key ends the macro") {
      EXPECT_TRUE(at == 0 || byte(at - 1) == 0x60);
      EXPECT_EQ(byte(at), 0x60);
      EXPECT_EQ(byte(at + 1), 0x60);
    } else if (why == "the macro ends at an empty field") {
      EXPECT_TRUE(at == 0 || byte(at - 1) == 0x60);
      EXPECT_EQ(byte(at), 0x60);
      EXPECT_NE(byte(at + 1), 0x60);
    } else if (why == "keys past the 15th") {
      EXPECT_EQ(listing.count, 15);
    } else {
      ADD_FAILURE() << "unknown reason: " << why;
    }
    EXPECT_EQ(loaded_by_keyfeed(f.bytes.substr(0, at)), loaded_by_keyfeed(f.bytes));
  }
  EXPECT_EQ(reasons.size(), 5u);
}

TEST_F(KeymacroTest, ListsNoFileUnderANameKeyfeedCanNotPlay) {
  std::string deep = "A\\BBBBBBBB\\CCCCCCCC\\DDDDDDDD\\EEEEEEEE\\FFFFFFFF\\GGGGGGGG\\HHHHHHHH\\M.DAT";
  ASSERT_GT(deep.size(), 64u);
  for (const std::string& name : {std::string("SUB/M.DAT"), deep, std::string("*.DAT"), std::string("M?.DAT")}) {
    SCOPED_TRACE(name);
    sim_reset();
    sim_add_file(name == deep ? deep : "SUB\\M.DAT", "a`b`");
    sim_add_file("M.DAT", "a`b`");
    EXPECT_EQ(run_keymacro(name + " a"), 1);
    std::string refusal = sim.stderr_bytes;
    sim.stderr_bytes.clear();
    EXPECT_EQ(run_keymacro(name), 1);
    EXPECT_EQ(sim.stderr_bytes, refusal);
    EXPECT_EQ(sim.stderr_bytes.rfind(name + ": KEYFEED can not play a name ", 0), 0u) << sim.stderr_bytes;
    EXPECT_EQ(sim.stderr_bytes.find(kCrLf), sim.stderr_bytes.size() - 2);
    EXPECT_EQ(sim.stdout_bytes, "");
    EXPECT_TRUE(sim.os_calls.empty());
  }
}

TEST_F(KeymacroTest, AFileThatCannotBeReadIsReported) {
  sim_add_directory("DIR");
  for (const char* name : {"NONE.DAT", "DIR", "NODIR\\M.DAT"}) {
    sim.stderr_bytes.clear();
    sim.stdout_bytes.clear();
    EXPECT_EQ(run_keymacro(name), 1) << name;
    EXPECT_EQ(sim.stderr_bytes, std::string(name) + ": can not be read\r\n");
    EXPECT_EQ(sim.stdout_bytes, "");
  }
  sim_add_file("M.DAT", "a`");
  sim.handle_limit = 0;
  EXPECT_EQ(run_keymacro("M.DAT"), 1);
  EXPECT_EQ(sim.files.size(), 2u);
}

// --- the usage ------------------------------------------------------------

TEST_F(KeymacroTest, UsageForNoArgumentsAQuestionMarkSlashQuestionOrHelp) {
  for (const char* tail : {"", "   ", "?", " /? ", "--help"}) {
    sim_reset();
    EXPECT_EQ(run_keymacro(tail), 0) << tail;
    EXPECT_EQ(sim.stdout_bytes.rfind("KEYMACRO 1.0 - writes and shows KEYFEED macro files", 0), 0u) << tail;
    EXPECT_EQ(sim.stdout_bytes.substr(sim.stdout_bytes.size() - 2), kCrLf);
    EXPECT_TRUE(sim.os_calls.empty()) << tail;
    EXPECT_EQ(sim.stderr_bytes, "") << tail;
  }
  // Every line fits an 80-column screen without wrapping.
  for (size_t at = 0, end; (end = sim.stdout_bytes.find(kCrLf, at)) != std::string::npos; at = end + 2)
    EXPECT_LT(end - at, 80u);
  // Not alone, "?" is a key or a file name; other spellings are file names.
  sim_reset();
  sim_add_file("--HELP", "h`");
  EXPECT_EQ(run_keymacro("--HELP"), 0);
  EXPECT_EQ(sim.stdout_bytes, " 1  h           0068h\r\n1 key\r\n");
  EXPECT_EQ(run_keymacro("Q.DAT ?"), 0);
  EXPECT_EQ(sim_file_bytes("Q.DAT"), "?`");
}

TEST_F(KeymacroTest, NumbersGoOnTheLineInDecimalAndInHexadecimalOfTheirWidth) {
  const struct {
    uint16_t value;
    uint8_t hex_digits;  // 0: in decimal
    const char* shown;
  } cases[] = {
      {0, 0, "0"},        {9, 0, "9"},         {10, 0, "10"},      {100, 0, "100"},
      {256, 0, "256"},    {65535, 0, "65535"}, {0, 2, "00"},       {0x0A, 2, "0A"},
      {0xFF, 2, "FF"},    {0x0005, 4, "0005"}, {0x1234, 4, "1234"}, {0xABCD, 4, "ABCD"},
      {0xFFFF, 4, "FFFF"}, {0x6800, 4, "6800"},
  };
  for (const auto& c : cases) {
    drop_line_from(0);
    put_byte('[');
    if (c.hex_digits == 0) {
      put_decimal(c.value);
    } else {
      put_hex(c.value, c.hex_digits);
    }
    put_byte(']');
    ByteView line = line_so_far();
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(line.data), line.length), "[" + std::string(c.shown) + "]")
        << c.value << " in " << (c.hex_digits ? "hexadecimal" : "decimal");
  }
  drop_line_from(0);
}

TEST_F(KeymacroTest, WordsThatAreNearlyAUsageRequestAreFileNames) {
  for (const char* word : {"/", "-", "??", "?/", "-?", "//", "--hel", "--helpx", "-help", "--help?", "/?/"}) {
    sim_reset();
    EXPECT_EQ(run_keymacro(word), 1) << word;
    EXPECT_EQ(sim.stdout_bytes, "") << word;
    EXPECT_EQ(sim.stderr_bytes.rfind(std::string(word) + ": ", 0), 0u) << word;
  }
}

}  // namespace
