// KEYSPOOL on the simulated PC: the spool macro file and its trailer, the
// program's paths, and the feeder against a model of each way programs
// read the keyboard. Every reader checks the keys it got, in order, against
// the keys sent, and a watchdog on machine time ends any reader that would
// wait for ever.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "keyboard/us_scan_codes.h"
#include "keyspool/feeder.h"
#include "keymacro/key_list.h"
#include "keyspool/keyspool.h"
#include "macro/macro_text.h"
#include "macro/spool_macro.h"
#include "platform/bda.h"
#include "sim/sim_pc.h"
#include "sim/sim_spool.h"
#include "tests/expectations/keyspool_cases.h"
#include "tests/unit/bench.h"

namespace {

// One key of a spool macro and the pause before it.
struct SpoolKey {
  KeyWord word;
  uint16_t pause_ticks;
};

// A spool macro file as KEYMACRO writes one: the keys before the first
// backquote key as KEYFEED reads them, then (when there is anything else to
// say) the trailer with its directives and the keys after that first
// backquote key.
std::string spool_file(const std::vector<SpoolKey>& keys) {
  std::string head, directives, rest;
  bool after_backquote = false;
  for (size_t i = 0; i < keys.size(); ++i) {
    std::string n = std::to_string(i + 1);
    if (keys[i].pause_ticks != 0) directives += " W" + n + "," + std::to_string(keys[i].pause_ticks);
    KeyWord w = keys[i].word;
    if (w == 0x0060 || w == 0x6000) {
      directives += (w == 0x0060 ? " B" : " X") + n;
      after_backquote = true;
      continue;
    }
    std::string entry = (w & 0xFF) != 0 ? std::string(1, static_cast<char>(w)) : std::string(1, '\0') + static_cast<char>(w >> 8);
    (after_backquote ? rest : head) += entry + "`";
  }
  if (directives.empty() && rest.empty()) return head;
  return head + "`SPOOL" + directives + "`" + rest;
}

// Plain keys as macro entries, the way KEYFEED reads them.
std::string macro_text_of(const std::string& keys) {
  std::string s;
  for (char c : keys) s += std::string(1, c) + "`";
  return s;
}

std::vector<SpoolKey> plain(const std::vector<KeyWord>& words) {
  std::vector<SpoolKey> keys;
  for (KeyWord w : words) keys.push_back({w, 0});
  return keys;
}

// Key words as the feeder hands them out: a character with scan code 00h.
std::vector<KeyWord> chars(const std::string& s) {
  std::vector<KeyWord> words;
  for (char c : s) words.push_back(static_cast<uint8_t>(c));
  return words;
}

// Key words as the BIOS hands out the keys KEYSPOOL feeds: plain keys with
// their US scan codes.
std::vector<KeyWord> handed(const std::vector<KeyWord>& words) {
  std::vector<KeyWord> out;
  for (KeyWord w : words) out.push_back(us_key_word(w));
  return out;
}

// The answers of an installer that asks `questions` questions: 200 keys in
// all for 20 questions.
std::string answers(int questions) {
  std::string s;
  for (int q = 0; q < questions; ++q) {
    std::string a = "answer" + std::to_string(100 + q);
    s += a + "\r";
  }
  return s;
}

class KeyspoolTest : public SimTest {
 protected:
  void SetUp() override {
    SimTest::SetUp();
    sim_spool_reset();
  }
  int run(const std::string& tail) {
    sim_set_command_tail(tail);
    return sim_run(keyspool_main);
  }
  void install(const std::string& file) {
    sim_add_file("SPOOL.DAT", file);
    ASSERT_EQ(run("SPOOL.DAT"), 0) << sim.stdout_bytes;
    sim.stdout_bytes.clear();
  }
};

// --- the file ------------------------------------------------------------

struct ReadCase {
  const char* name;
  std::string file;
  SpoolRead result;
  std::vector<uint16_t> slots;
  std::string texts = "";  // the waits' texts, one after the other
};

void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

class SpoolMacroRead : public ::testing::TestWithParam<ReadCase> {};

TEST_P(SpoolMacroRead, GivesTheSlots) {
  const ReadCase& c = GetParam();
  static SpoolSlots out;
  SpoolRead result = spool_macro_read(ByteView{reinterpret_cast<const uint8_t*>(c.file.data()),
                                               static_cast<uint16_t>(c.file.size())},
                                      out);
  EXPECT_EQ(result, c.result);
  std::vector<uint16_t> slots(out.slot, out.slot + out.slot_count);
  EXPECT_EQ(slots, c.slots);
  EXPECT_EQ(std::string(out.text, out.text + out.text_length), c.texts);
}

std::string thirty_three_waits() {
  std::string s = "a`b``SPOOL";
  for (int i = 0; i < 33; ++i) s += " F2,9,1,x";
  return s + "`";
}

const uint16_t kPause36 = 0x0124;  // 36 ticks

INSTANTIATE_TEST_SUITE_P(
    Files, SpoolMacroRead,
    ::testing::Values(
        ReadCase{"PlainAndExtended", bytes({'d', 0x60, 'i', 0x60, 0x0D, 0x60, 0, 0x3B, 0x60}), kSpoolReadDone,
                 {0x64, 0x69, 0x0D, 0x3B00}},
        ReadCase{"FieldsWithTwoKeysAndNoSeparator", "ab`cd", kSpoolReadDone, {'a', 'b', 'c', 'd'}},
        ReadCase{"ZeroBeforeSeparatorPairsWithNextField", bytes({'a', 0, 0x60, 0x3B, 0x60}), kSpoolReadDone,
                 {'a', 0x3B00}},
        ReadCase{"ExtendedSixtyAsRecordedEndsAtIt", bytes({'a', 0x60, 0, 0x60, 0x60, 'b', 0x60}), kSpoolReadDone,
                 {'a'}},
        ReadCase{"ScanCodesAboveEightyFour", bytes({0, 0x85, 0x60, 0, 0xE0, 0x60, 0xE0, 0x60}), kSpoolReadDone,
                 {0x8500, 0xE000, 0x00E0}},
        ReadCase{"BytesAfterTheEndThatAreNoTrailer", "a``junk`b`", kSpoolReadDone, {'a'}},
        ReadCase{"PausesBeforeKeys", "a`b`c``SPOOL W2,36 W3,300`", kSpoolReadDone,
                 {'a', kPause36, 'b', 0x022D, 'c'}},
        ReadCase{"TwoPausesBeforeOneKeyAddUp", "a`b``SPOOL W2,30 W2,6`", kSpoolReadDone, {'a', kPause36, 'b'}},
        ReadCase{"PauseBeforeTheFirstKey", "a``SPOOL W1,36`", kSpoolReadDone, {kPause36, 'a'}},
        ReadCase{"BackquoteKeysAndTheKeysAfterThem", "a``SPOOL B2 X4`b`c`", kSpoolReadDone,
                 {'a', 0x0060, 'b', 0x6000, 'c'}},
        ReadCase{"OnlyABackquote", "`SPOOL B1`", kSpoolReadDone, {0x0060}},
        ReadCase{"LongestPause", "a``SPOOL W1,65025`", kSpoolReadDone, {0xFFFF, 'a'}},
        ReadCase{"EmptyFile", "", kSpoolNoKeys, {}},
        ReadCase{"OnlySeparators", "```", kSpoolNoKeys, {}},
        ReadCase{"PauseAfterTheLastKey", "a``SPOOL W2,5`", kSpoolDamaged, {}},
        ReadCase{"DirectiveOutOfOrder", "a`b`c``SPOOL W3,5 W2,5`", kSpoolDamaged, {}},
        ReadCase{"UnknownDirective", "a``SPOOL Q1`", kSpoolDamaged, {}},
        ReadCase{"PauseOfNoTicks", "a``SPOOL W1,0`", kSpoolDamaged, {}},
        ReadCase{"PauseTooLong", "a``SPOOL W1,65026`", kSpoolDamaged, {}},
        ReadCase{"PauseWithoutTicks", "a``SPOOL W1`", kSpoolDamaged, {}},
        ReadCase{"BackquotePastTheEnd", "a``SPOOL B3`", kSpoolDamaged, {}},
        ReadCase{"MarkGluedToADirective", "a``SPOOLW1,5`", kSpoolReadDone, {'a'}},
        ReadCase{"TwoBlanksAfterTheMark", "a`b``SPOOL  W2,36`", kSpoolReadDone, {'a', kPause36, 'b'}},
        ReadCase{"PauseWithASemicolon", "a`b``SPOOL W2;36`", kSpoolDamaged, {}},
        ReadCase{"DirectivesWithoutABlank", "a``SPOOL B2X3`", kSpoolDamaged, {}},
        ReadCase{"BareMarkKeepsTheKeysAfterIt", "a``SPOOL`b`", kSpoolReadDone, {'a', 'b'}},
        ReadCase{"AnotherMarkIsNoTrailer", "a``SPOOX B2`b`", kSpoolReadDone, {'a'}},
        ReadCase{"PausesAddedUpStayClamped", "a`b``SPOOL W2,65025 W2,10`", kSpoolReadDone, {'a', 0xFFFF, 'b'}},
        ReadCase{"AWait", "a`b``SPOOL F2,90,2,Q1`", kSpoolReadDone, {'a', pause_slot(90), pause_slot(2), 'b'}, "Q1"},
        ReadCase{"AWaitWithBlanksAndAPauseAfterIt", "a`b``SPOOL W2,36 F2,5461,5,a b c`", kSpoolReadDone,
                 {'a', pause_slot(5461), pause_slot(5), kPause36, 'b'}, "a b c"},
        ReadCase{"TwoWaitsBeforeTheFirstKey", "a``SPOOL F1,9,1,x F1,9,2,yz`", kSpoolReadDone,
                 {pause_slot(9), pause_slot(1), pause_slot(9), pause_slot(2), 'a'}, "xyz"},
        ReadCase{"AWaitAfterTheLastKey", "a``SPOOL F2,9,1,x`", kSpoolDamaged, {}},
        ReadCase{"AWaitTextShorterThanItsLength", "a``SPOOL F1,9,5,abc`", kSpoolDamaged, {}},
        ReadCase{"AWaitTextWithoutABlankAfterIt", "a``SPOOL F1,9,2,abc`", kSpoolDamaged, {}},
        ReadCase{"AWaitOfNoText", "a``SPOOL F1,9,0,`", kSpoolDamaged, {}},
        ReadCase{"AWaitText81Long", "a``SPOOL F1,9,81," + std::string(81, 'x') + "`", kSpoolDamaged, {}},
        ReadCase{"AWaitText80Long", "a``SPOOL F1,9,80," + std::string(80, 'x') + "`", kSpoolReadDone,
                 {pause_slot(9), pause_slot(80), 'a'}, std::string(80, 'x')},
        ReadCase{"AWaitOfNoTicks", "a``SPOOL F1,0,1,x`", kSpoolDamaged, {}},
        ReadCase{"ThirtyThreeWaits", thirty_three_waits(), kSpoolDamaged, {}}),
    [](const ::testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

TEST(SpoolMacroLimits, TakesTwoThousandKeysAndRefusesOneMore) {
  static SpoolSlots out;
  std::string file;
  for (int i = 0; i < kSpoolMaxKeys; ++i) file += std::string(1, '\0') + "\x3B`";
  ByteView v = {reinterpret_cast<const uint8_t*>(file.data()), static_cast<uint16_t>(file.size())};
  EXPECT_EQ(spool_macro_read(v, out), kSpoolReadDone);
  EXPECT_EQ(out.key_count, kSpoolMaxKeys);
  file += "a`";
  v.length = static_cast<uint16_t>(file.size());
  EXPECT_EQ(spool_macro_read(v, out), kSpoolTooLong);
  EXPECT_EQ(out.slot_count, 0);
  std::string with_trailer = file.substr(0, file.size() - 2) + "`SPOOL B2001`";
  v = {reinterpret_cast<const uint8_t*>(with_trailer.data()), static_cast<uint16_t>(with_trailer.size())};
  EXPECT_EQ(spool_macro_read(v, out), kSpoolTooLong);
}

// The byte limit is the longest file there is: 2,000 keys the longest way
// (X directives) with the longest pause before each, and 32 waits of 80
// characters with the longest timeout; KEYSPOOL reads it back whole.
TEST(SpoolMacroLimits, TheLongestFileIsExactlyTheByteLimit) {
  static SpoolSlots in, out;
  in = SpoolSlots{};
  uint16_t n = 0;
  for (uint16_t key = 1; key <= kSpoolMaxKeys; ++key) {
    if (key > kSpoolMaxKeys - kSpoolMaxWaits) {
      in.slot[n++] = pause_slot(kPauseMaxTicks);
      in.slot[n++] = pause_slot(kWaitTextMax);
      for (uint8_t i = 0; i < kWaitTextMax; ++i) in.text[in.text_length++] = 'T';
    }
    in.slot[n++] = pause_slot(kPauseMaxTicks);
    in.slot[n++] = 0x6000;
  }
  in.slot_count = n;
  in.key_count = kSpoolMaxKeys;
  static ByteBuffer<kSpoolFileMaxBytes + 1> text;
  text.reset();
  ASSERT_TRUE(spool_macro_text(in, text.string));
  EXPECT_EQ(text.string.length, kSpoolFileMaxBytes);
  EXPECT_EQ(kSpoolFileMaxBytes, 36865);
  ASSERT_EQ(spool_macro_read(view_of(text.string), out), kSpoolReadDone);
  EXPECT_EQ(out.slot_count, n);
  EXPECT_EQ(out.text_length, in.text_length);
}

// KEYFEED stops at the first empty field: the trailer changes nothing of
// the key string it loads, however the keys and pauses are placed.
TEST(SpoolMacroTrailer, LeavesKeyfeedsKeyStringAsItWas) {
  std::vector<SpoolKey> keys = plain(chars("dir\r"));
  keys.push_back({0x3B00, 0});
  std::string without = spool_file(keys);
  keys[2].pause_ticks = 36;
  keys[4].pause_ticks = 100;
  std::string with = spool_file(keys);
  ASSERT_NE(with, without);
  auto key_string = [](const std::string& file) {
    static ByteBuffer<512> out;
    out.reset();
    macro_to_key_string(ByteView{reinterpret_cast<const uint8_t*>(file.data()), static_cast<uint16_t>(file.size())},
                        out.string);
    return std::string(out.string.data, out.string.data + out.string.length);
  };
  EXPECT_EQ(key_string(with), key_string(without));
  EXPECT_EQ(key_string(with), std::string("dir\r") + '\0' + "\x3B");
  // With a backquote key KEYFEED gets the keys before it, as it always did.
  keys.insert(keys.begin() + 2, SpoolKey{0x0060, 0});
  EXPECT_EQ(key_string(spool_file(keys)), "di");
}

TEST(PauseSlots, CarryEveryTickCountInOneSlot) {
  for (uint32_t ticks = 1; ticks <= kPauseMaxTicks; ++ticks) {
    uint16_t slot = pause_slot(static_cast<uint16_t>(ticks));
    ASSERT_TRUE(slot_is_pause(slot)) << ticks;
    ASSERT_EQ(pause_slot_ticks(slot), ticks);
  }
}

// --- the program ---------------------------------------------------------

TEST_F(KeyspoolTest, UsageWithAQuestionMark) {
  EXPECT_EQ(run("SPOOL.DAT ?"), 0);
  EXPECT_NE(sim.stdout_bytes.find("KEYSPOOL /U"), std::string::npos);
  EXPECT_FALSE(sim_spool.resident);
}

TEST_F(KeyspoolTest, InstallsReportsAndIsRefusedASecondTime) {
  EXPECT_EQ(run(""), 1);
  EXPECT_EQ(sim.stdout_bytes, "KEYSPOOL is not resident.\r\n");
  sim.stdout_bytes.clear();
  sim_add_file("SPOOL.DAT", "dir`\r`");
  EXPECT_EQ(run("spool.dat"), 0);
  EXPECT_EQ(sim.stdout_bytes, "KEYSPOOL is resident, 4 keys left.\r\n");
  EXPECT_TRUE(sim_spool.resident);
  EXPECT_TRUE(sim_spool.environment_freed);
  EXPECT_EQ(sim_int16_read(), 0x2064);
  sim.stdout_bytes.clear();
  EXPECT_EQ(run(""), 3);
  EXPECT_EQ(sim.stdout_bytes, "KEYSPOOL is resident, 3 keys left.\r\n");
  sim.stdout_bytes.clear();
  EXPECT_EQ(run("SPOOL.DAT"), 1);
  EXPECT_EQ(sim.stdout_bytes, "KEYSPOOL is resident already; KEYSPOOL /U removes it.\r\n");
  EXPECT_EQ(feeder.keys_left, 3);
  sim.stdout_bytes.clear();
  EXPECT_EQ(run("/X"), 1);
  EXPECT_EQ(sim.stdout_bytes, "/X: unknown switch, see KEYSPOOL ?\r\n");
  EXPECT_TRUE(sim_spool.resident);
  EXPECT_EQ(feeder.keys_left, 3);
}

TEST_F(KeyspoolTest, RemovalWhenTheVectorsAreStillItsOwn) {
  install("ab`");
  EXPECT_EQ(run("/u"), 0);
  EXPECT_EQ(sim.stdout_bytes, "KEYSPOOL removed from memory.\r\n");
  EXPECT_FALSE(sim_spool.resident);
  sim.stdout_bytes.clear();
  EXPECT_EQ(run("/U"), 1);
  EXPECT_EQ(sim.stdout_bytes, "KEYSPOOL is not resident.\r\n");
}

TEST_F(KeyspoolTest, RemovalAfterAnotherProgramHookedOnlyStopsTheFeeding) {
  install("ab`");
  sim_spool.hooks_ours = false;
  EXPECT_EQ(run("/U"), 2);
  EXPECT_EQ(sim.stdout_bytes,
            "KEYSPOOL stopped feeding but stays in memory: a program loaded after it holds its interrupts.\r\n");
  EXPECT_TRUE(sim_spool.resident);
  sim.stdout_bytes.clear();
  EXPECT_EQ(run(""), 4);
  EXPECT_EQ(sim.stdout_bytes, "KEYSPOOL is resident, feeding stopped by KEYSPOOL /U, 2 keys left.\r\n");
  EXPECT_FALSE(sim_int16_peek());
  sim_work_ticks(100);
  EXPECT_TRUE(sim_waiting_keys().empty());
}

struct RefusalCase {
  const char* name;
  std::string tail;
  std::string file;
  bool store;  // the file is on the disk as SPOOL.DAT
  std::string output;
  int bells;
};

void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class KeyspoolRefusal : public ::testing::TestWithParam<RefusalCase> {
 protected:
  void SetUp() override {
    sim_reset();
    sim_spool_reset();
  }
};

TEST_P(KeyspoolRefusal, EndsWithExitCodeOneAndStaysOut) {
  const RefusalCase& c = GetParam();
  if (c.store) sim_add_file("SPOOL.DAT", c.file);
  sim_set_command_tail(c.tail);
  EXPECT_EQ(sim_run(keyspool_main), 1);
  EXPECT_EQ(sim.stdout_bytes, c.output);
  EXPECT_EQ(sim.bell_count, c.bells);
  EXPECT_FALSE(sim_spool.resident);
}

std::string keys_text(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += "x`";
  return s;
}

INSTANTIATE_TEST_SUITE_P(
    Files, KeyspoolRefusal,
    ::testing::Values(
        RefusalCase{"MissingFile", "NONE.DAT", "", false, "\r\nNONE.DAT can not be located\r\n\r\n", 1},
        RefusalCase{"DeviceName", "NUL", "", false, "\r\nNUL can not be located\r\n\r\n", 1},
        RefusalCase{"DeviceNameWithPathAndExtension", "C:\\SUB\\con.dat", "", false,
                    "\r\nC:\\SUB\\con.dat can not be located\r\n\r\n", 1},
        RefusalCase{"Wildcard", "SP*.DAT", "a`", true,
                    "SP*.DAT: not a name of a macro file KEYFEED or KEYSPOOL can play.\r\n", 0},
        RefusalCase{"EmptyFile", "SPOOL.DAT", "", true, "SPOOL.DAT holds no keys.\r\n", 0},
        RefusalCase{"OverTheLimit", "SPOOL.DAT", keys_text(2001), true, "SPOOL.DAT holds more than 2000 keys.\r\n", 0},
        RefusalCase{"FileOverItsLimit", "SPOOL.DAT", "a`b`c``" + std::string(kSpoolFileMaxBytes - 7 + 1, 'x'), true,
                    "SPOOL.DAT is longer than the 36865 bytes KEYSPOOL reads.\r\n", 0},
        RefusalCase{"DamagedTrailer", "SPOOL.DAT", "a``SPOOL W9,1`", true,
                    "SPOOL.DAT holds a damaged SPOOL trailer.\r\n", 0},
        // A switch it does not know is no status request.
        RefusalCase{"UnknownSwitch", "/X", "", false, "/X: unknown switch, see KEYSPOOL ?\r\n", 0},
        RefusalCase{"UnknownSwitchBeforeAFile", "/S SPOOL.DAT", "a`", true,
                    "/S: unknown switch, see KEYSPOOL ?\r\n", 0},
        RefusalCase{"SlashAlone", "  /", "", false, "/: unknown switch, see KEYSPOOL ?\r\n", 0}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

// --- the feeder against the readers -------------------------------------

// A reader of int 16h 00h (or 10h).
std::vector<KeyWord> read_by_bios(size_t n, uint8_t function = 0x00) {
  std::vector<KeyWord> got;
  while (got.size() < n) got.push_back(sim_int16_read(function));
  return got;
}

// A program that polls with int 16h 01h until a key waits, then takes it.
std::vector<KeyWord> poll_then_read(size_t n) {
  std::vector<KeyWord> got;
  while (got.size() < n) {
    while (!sim_int16_peek()) {
    }
    got.push_back(sim_int16_read());
  }
  return got;
}

// A program that waits by peeking: true when one of its kIdlePeeks + 1
// peeks in a row finds a key.
bool peeks_find_key() {
  for (int i = 0; i <= kIdlePeeks; ++i)
    if (sim_int16_peek()) return true;
  return false;
}

// Console input through DOS: 0Bh until a key waits, then 07h.
std::vector<KeyWord> read_by_dos(size_t n) {
  std::vector<KeyWord> got;
  while (got.size() < n) {
    while (!sim_dos_key_waiting()) {
    }
    uint8_t c = sim_dos_read_char();
    got.push_back(c != 0 ? c : static_cast<KeyWord>(sim_dos_read_char() << 8));
  }
  return got;
}

// The prompt of a nested shell: lines read by DOS up to their Enter.
std::vector<KeyWord> read_prompt_lines(size_t lines) {
  std::vector<KeyWord> got;
  for (size_t l = 0; l < lines; ++l) {
    for (;;) {
      uint8_t c = sim_dos_read_char();
      got.push_back(c);
      if (c == '\r') break;
    }
  }
  return got;
}

enum class Flush { kHeadToTail, kReadLoop };
enum class Work { kTicks, kDiskWrite };

void flush(Flush how) {
  if (how == Flush::kHeadToTail) {
    sim_put_bda_word(kBdaTypeAheadHead, sim_bda_word(kBdaTypeAheadTail));
  } else {
    while (sim_int16_peek()) sim_int16_read();
  }
}

// The usual installer: before each question it empties the keyboard
// buffer, then reads the answer up to Enter, then works a while.
std::vector<KeyWord> installer(int questions, Flush how, Work work, bool answers_by_polling) {
  std::vector<KeyWord> got;
  for (int q = 0; q < questions; ++q) {
    flush(how);
    for (;;) {
      KeyWord k = answers_by_polling ? poll_then_read(1)[0] : sim_int16_read();
      got.push_back(k);
      if ((k & 0xFF) == '\r') break;
    }
    if (work == Work::kTicks) {
      sim_work_ticks(3 + q % 5);
    } else {
      sim_dos_busy_call(2 + q % 3, true);
    }
  }
  return got;
}

TEST_F(KeyspoolTest, PromptLinesOfANestedShell) {
  for (SimDos dos : {SimDos::kPollsAndIdles, SimDos::kReadsAtOnce}) {
    sim_reset();
    sim_spool_reset();
    sim_spool.dos = dos;
    std::string text = "cd \\app\rdir /w\rtype readme.txt\rexit\r";
    install(spool_file(plain(chars(text))));
    EXPECT_EQ(read_prompt_lines(4), chars(text));
    EXPECT_EQ(feeder.keys_left, 0);
  }
}

TEST_F(KeyspoolTest, BiosReadsPollsAndDosReadsGetEveryKey) {
  std::vector<KeyWord> sent = chars(answers(20));
  sent.push_back(0x3B00);
  sent.push_back(0x4800);
  struct Reader {
    const char* name;
    std::vector<KeyWord> (*read)(size_t);
    bool scan_codes;  // the reader sees the whole key word
  } readers[] = {{"int 16h 00h", [](size_t n) { return read_by_bios(n); }, true},
                 {"int 16h 01h then 00h", poll_then_read, true},
                 {"int 21h 0Bh then 07h", read_by_dos, false}};
  for (const Reader& r : readers) {
    sim_reset();
    sim_spool_reset();
    install(spool_file(plain(sent)));
    EXPECT_EQ(r.read(sent.size()), r.scan_codes ? handed(sent) : sent) << r.name;
    EXPECT_TRUE(sim_waiting_keys().empty()) << r.name;
  }
}

TEST_F(KeyspoolTest, DirectConsoleInputPolling) {
  std::vector<KeyWord> sent = chars("yes\r");
  install(spool_file(plain(sent)));
  std::vector<KeyWord> got;
  while (got.size() < sent.size()) {
    uint8_t c = 0;
    if (sim_dos_direct_input(c)) got.push_back(c);
  }
  EXPECT_EQ(got, sent);
}

struct InstallerCase {
  const char* name;
  Flush flush;
  Work work;
  bool polling;
};

void PrintTo(const InstallerCase& c, std::ostream* os) { *os << c.name; }

class KeyspoolInstaller : public ::testing::TestWithParam<InstallerCase> {};

TEST_P(KeyspoolInstaller, GetsEveryAnswerInOrder) {
  const InstallerCase& c = GetParam();
  for (SimDos dos : {SimDos::kPollsAndIdles, SimDos::kReadsAtOnce}) {
    sim_reset();
    sim_spool_reset();
    sim_spool.dos = dos;
    std::vector<KeyWord> sent = chars(answers(20));
    sim_add_file("SPOOL.DAT", spool_file(plain(sent)));
    sim_set_command_tail("SPOOL.DAT");
    ASSERT_EQ(sim_run(keyspool_main), 0);
    EXPECT_EQ(installer(20, c.flush, c.work, c.polling), handed(sent));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Readers, KeyspoolInstaller,
    ::testing::Values(InstallerCase{"FlushByHeadToTail", Flush::kHeadToTail, Work::kTicks, false},
                      InstallerCase{"FlushByReadLoop", Flush::kReadLoop, Work::kTicks, false},
                      InstallerCase{"FlushByReadLoopAndADiskWrite", Flush::kReadLoop, Work::kDiskWrite, false},
                      InstallerCase{"FlushByHeadToTailAndADiskWrite", Flush::kHeadToTail, Work::kDiskWrite, false},
                      InstallerCase{"AnsweredByPolling", Flush::kReadLoop, Work::kTicks, true},
                      InstallerCase{"AnsweredByPollingAfterADiskWrite", Flush::kReadLoop, Work::kDiskWrite, true}),
    [](const ::testing::TestParamInfo<InstallerCase>& info) { return std::string(info.param.name); });

// DOS polls the keyboard hundreds of times while it loads a program (with
// InDOS set): none of that may hand out a key the program then flushes.
TEST_F(KeyspoolTest, PeeksWhileDosLoadsAProgramFeedNothing) {
  std::vector<KeyWord> sent = chars(answers(3));
  install(spool_file(plain(sent)));
  ++sim_spool.in_dos;
  for (int i = 0; i < 560; ++i) {
    sim_int16_peek(0x11);
    if (i % 40 == 0) sim_tick();
  }
  --sim_spool.in_dos;
  EXPECT_TRUE(sim_waiting_keys().empty());
  EXPECT_EQ(installer(3, Flush::kReadLoop, Work::kTicks, false), handed(sent));
}

// A lone peek, as a flush loop ends with, never gets a key: only peeks
// in two ticks in a row do.
TEST_F(KeyspoolTest, OnlyPeeksThatGoOnAcrossTicksGetAKey) {
  install("a`b`");
  sim_int16_peek();
  sim_work_ticks(1);
  EXPECT_FALSE(sim_int16_peek());
  sim_work_ticks(1);
  EXPECT_TRUE(sim_int16_peek());
  EXPECT_EQ(sim_int16_read(), 0x1E61);
  EXPECT_FALSE(sim_int16_peek());
  sim_work_ticks(5);
  EXPECT_FALSE(sim_int16_peek());
}

TEST_F(KeyspoolTest, HeadAndTailWrittenWithInterruptsOffAndOnlyTheTail) {
  install(spool_file(plain(chars("abc"))));
  sim.bda_writes.clear();
  read_by_bios(3);
  ASSERT_EQ(sim.bda_writes.size(), 6u);
  for (const BdaWrite& w : sim.bda_writes) EXPECT_FALSE(w.interrupts_enabled) << w.offset;
  EXPECT_EQ(bda_write_log()[1], "1C=0020 cli");
}

TEST_F(KeyspoolTest, ARingMovedByAnotherProgramIsFedAndWrapped) {
  sim_move_ring(0x100, 0x108);  // three keys' room
  std::vector<KeyWord> sent = chars("0123456789");
  install(spool_file(plain(sent)));
  EXPECT_EQ(read_by_bios(sent.size()), handed(sent));
  for (const BdaWrite& w : sim.bda_writes) {
    bool in_ring = w.offset >= 0x100 && w.offset < 0x108;
    EXPECT_TRUE(w.offset == kBdaTypeAheadTail || in_ring) << w.offset;
  }
}

TEST_F(KeyspoolTest, PausesHoldTheNextKeyBackWhileAReaderWaits) {
  std::vector<SpoolKey> keys = plain(chars("abc"));
  keys[1].pause_ticks = 36;
  keys[2].pause_ticks = 300;
  install(spool_file(keys));
  EXPECT_EQ(sim_int16_read(), 0x1E61);
  long fed_a = sim_spool.ticks;
  EXPECT_EQ(sim_int16_read(), 0x3062);
  EXPECT_GE(sim_spool.ticks - fed_a, 36);
  EXPECT_LE(sim_spool.ticks - fed_a, 37);
  long fed_b = sim_spool.ticks;
  EXPECT_EQ(read_by_dos(1), chars("c"));
  EXPECT_GE(sim_spool.ticks - fed_b, 300);
}

TEST_F(KeyspoolTest, BackquoteKeysReachTheReader) {
  std::vector<KeyWord> sent = {'a', 0x0060, 'b', 0x6000, 'c', 0x0060};
  install(spool_file(plain(sent)));
  EXPECT_EQ(read_by_bios(sent.size()), handed(sent));
}

// Keys only an enhanced keyboard has (F11 is 8500h): a reader of 10h gets
// them; the BIOS drops them for a reader of 00h, whose wait the next tick
// then serves with the key after, instead of leaving it waiting.
TEST_F(KeyspoolTest, EnhancedKeysReachServiceTenAndDoNotStallServiceZero) {
  std::vector<KeyWord> sent = {0x8500, 'a', 0x8600, 0x8A00, 'b'};
  install(spool_file(plain(sent)));
  EXPECT_EQ(read_by_bios(sent.size(), 0x10), handed(sent));
  sim_reset();
  sim_spool_reset();
  install(spool_file(plain(sent)));
  EXPECT_EQ(read_by_bios(2), handed(chars("ab")));
  EXPECT_LT(sim_spool.ticks, 10);
}

TEST_F(KeyspoolTest, CtrlBreakStopsTheFeeding) {
  install(spool_file(plain(chars(answers(3)))));
  EXPECT_EQ(read_by_bios(3), handed(chars("ans")));
  sim_ctrl_break();
  EXPECT_EQ(sim_int16_read(), 0x0000);
  sim_spool.watchdog_ticks = sim_spool.ticks + 200;
  EXPECT_THROW(sim_int16_read(), SimHang);
  EXPECT_EQ(feeder.keys_left, 30 - 3);
}

TEST_F(KeyspoolTest, KeysTypedMeanwhileComeFirstAndNothingIsLost) {
  install(spool_file(plain(chars("abc"))));
  sim_type_ahead(chars("xy"));
  EXPECT_EQ(read_by_bios(5), (std::vector<KeyWord>{'x', 'y', 0x1E61, 0x3062, 0x2E63}));
}

}  // namespace

namespace {

// --- KEYMACRO's spool macros ----------------------------------------------

TEST(SpoolMacroText, ReadsBackAsTheSameSlots) {
  const std::vector<std::vector<uint16_t>> cases = {
      {'a', 'b'},
      {'a', pause_slot(36), 'b', pause_slot(65025), 0x3B00},
      {pause_slot(1), 0x0060},
      {'a', 0x0060, 'b', 0x6000, pause_slot(9), 'c', 0x0000, 0x2000, 0x0900},
      {0x6000, 0x6000, 'x'},
  };
  for (const std::vector<uint16_t>& slots : cases) {
    static SpoolSlots in, out;
    in.slot_count = static_cast<uint16_t>(slots.size());
    in.key_count = 0;
    for (size_t i = 0; i < slots.size(); ++i) {
      in.slot[i] = slots[i];
      if (!slot_is_pause(slots[i])) ++in.key_count;
    }
    static ByteBuffer<1024> text;
    text.reset();
    ASSERT_TRUE(spool_macro_text(in, text.string));
    ASSERT_EQ(spool_macro_read(view_of(text.string), out), kSpoolReadDone);
    EXPECT_EQ(std::vector<uint16_t>(out.slot, out.slot + out.slot_count), slots);
    EXPECT_EQ(out.key_count, in.key_count);
  }
}

class KeymacroSpool : public KeyspoolTest {};

TEST_F(KeymacroSpool, WritesMoreThanFifteenKeysPausesAndBackquotesWithS) {
  EXPECT_EQ(run_keymacro("M.DAT /S \"abcdefghijklmnopq\" Wait:36 Enter ` scan:60 x"), 0) << sim.stderr_bytes;
  std::vector<SpoolKey> keys = plain(chars("abcdefghijklmnopq\r"));
  keys[17].pause_ticks = 36;
  keys.push_back({0x0060, 0});
  keys.push_back({0x6000, 0});
  keys.push_back({'x', 0});
  EXPECT_EQ(sim_file_bytes("M.DAT"), spool_file(keys));
  EXPECT_EQ(sim_file_bytes("M.DAT"), macro_text_of("abcdefghijklmnopq\r") + "`SPOOL W18,36 B19 X20`x`");
  sim.stdout_bytes.clear();
  ASSERT_EQ(run("M.DAT"), 0);
  std::vector<KeyWord> got = read_by_bios(21);
  EXPECT_EQ(got, handed({'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j', 'k', 'l', 'm', 'n', 'o', 'p', 'q', '\r', 0x0060,
                         0x6000, 'x'}));
}

TEST_F(KeymacroSpool, RefusesWaitsAndLongListsWithoutSAndAWaitAtTheEnd) {
  const struct {
    std::string tail;
    std::string message;
  } cases[] = {
      {"M.DAT a Wait:5 b", "Wait:5: only in a spool macro: KEYMACRO FILE /S ...\r\n"},
      {"M.DAT /S a Wait:0 b", "Wait:0: N is 1 to 65025 ticks or ms, 3571s or 59m\r\n"},
      {"M.DAT /S a Wait:65026 b", "Wait:65026: N is 1 to 65025 ticks or ms, 3571s or 59m\r\n"},
      {"M.DAT /S a Wait:x b", "Wait:x: N is 1 to 65025 ticks or ms, 3571s or 59m\r\n"},
      {"M.DAT /S a Wait:5", "Wait:5: needs a key after it\r\n"},
      {"M.DAT a ` b", "`: 60h, the backquote, would end the macro\r\n"},
  };
  for (const auto& c : cases) {
    sim_reset();
    EXPECT_EQ(run_keymacro(c.tail), 1) << c.tail;
    EXPECT_EQ(sim.stderr_bytes, c.message) << c.tail;
    EXPECT_FALSE(sim_has_file("M.DAT")) << c.tail;
  }
}

TEST_F(KeymacroSpool, ListsWhatOnlyKeyspoolPlays) {
  sim_add_file("M.DAT", macro_text_of("abcdefghijklmnopq") + "`SPOOL W17,36 B18`x`");
  EXPECT_EQ(run_keymacro("M.DAT"), 0);
  std::string out = sim.stdout_bytes;
  EXPECT_NE(out.find("15 keys\r\nignored from byte 31 on: keys past the 15th\r\n"
                     "KEYSPOOL plays, from key 16 on:\r\n16  p           0070h\r\n    Wait:36\r\n"
                     "17  q           0071h\r\n18  `           0060h\r\n19  x           0078h\r\n"
                     "19 keys for KEYSPOOL\r\n"),
            std::string::npos)
      << out;
  sim_reset();
  sim_add_file("P.DAT", macro_text_of("dir\r"));
  EXPECT_EQ(run_keymacro("P.DAT"), 0);
  EXPECT_EQ(sim.stdout_bytes.find("KEYSPOOL"), std::string::npos) << sim.stdout_bytes;
  sim_reset();
  sim_add_file("D.DAT", "a``SPOOL W5,1`");
  EXPECT_EQ(run_keymacro("D.DAT"), 0);
  EXPECT_NE(sim.stdout_bytes.find("KEYSPOOL refuses it: a damaged SPOOL trailer\r\n"), std::string::npos);
}

}  // namespace

namespace {

// --- waits for the screen, the readers that need them, the status ----------

// A spool macro with waits, as KEYMACRO /S writes it from these arguments.
std::string keymacro_spool(const std::string& arguments) {
  sim_reset();
  if (run_keymacro("W.DAT /S " + arguments) != 0) throw SimHang("KEYMACRO refused: " + sim.stderr_bytes);
  return sim_file_bytes("W.DAT");
}

class KeyspoolWaits : public KeyspoolTest {
 protected:
  void install_keymacro(const std::string& arguments) {
    std::string file = keymacro_spool(arguments);
    sim_reset();
    sim_spool_reset();
    install(file);
  }
  // KEYSPOOL alone, its output redirected to a file (on the screen, the
  // text of a pending wait in its line would match that wait): its exit
  // code, its line in line.
  int status(std::string& line) {
    sim.stdout_bytes.clear();
    sim.stdout_redirected = true;
    int code = run("");
    sim.stdout_redirected = false;
    line = sim.stdout_bytes;
    return code;
  }
};

// The probe installer: an intro that polls for "press any key to skip" and
// throws what it gets away, then questions after work of different
// lengths, each after a flush, the work checking for Esc (and throwing
// other keys away) through int 16h 01h/00h, int 21h 0Bh/08h or int 28h.
enum class EscCheck { kBios, kDos, kIdle };

struct ProbeInstaller {
  std::vector<KeyWord> intro;
  std::vector<std::vector<KeyWord>> answers;
};

void esc_check(EscCheck how, std::vector<KeyWord>& thrown) {
  switch (how) {
    case EscCheck::kBios:
      if (sim_int16_peek()) thrown.push_back(sim_int16_read());
      break;
    case EscCheck::kDos:
      if (sim_dos_key_waiting()) thrown.push_back(sim_dos_read_char());
      break;
    case EscCheck::kIdle:
      ++sim_spool.idle_calls;  // int 28h: no hook of KEYSPOOL's
      if (sim_int16_peek()) thrown.push_back(sim_int16_read());
      break;
  }
}

ProbeInstaller run_probe_installer(int questions, EscCheck how, bool answers_by_polling) {
  ProbeInstaller p;
  for (long until = sim_spool.ticks + 36; sim_spool.ticks < until;)
    if (sim_int16_peek()) p.intro.push_back(sim_int16_read());
  std::vector<KeyWord> thrown;
  for (int q = 1; q <= questions; ++q) {
    flush(Flush::kReadLoop);
    sim_show_text(10, 5, "Question " + std::to_string(q) + ":");
    std::vector<KeyWord> answer;
    for (;;) {
      KeyWord k = answers_by_polling ? poll_then_read(1)[0] : sim_int16_read();
      answer.push_back(k);
      if ((k & 0xFF) == '\r') break;
    }
    p.answers.push_back(answer);
    sim_show_text(10, 5, "Copying...  ");
    for (long until = sim_spool.ticks + 10 + 13 * q; sim_spool.ticks < until;) esc_check(how, thrown);
  }
  p.intro.insert(p.intro.end(), thrown.begin(), thrown.end());
  return p;
}

struct ProbeCase {
  const char* name;
  EscCheck esc;
  bool polling;
  SimDos dos;
};

void PrintTo(const ProbeCase& c, std::ostream* os) { *os << c.name; }

class KeyspoolProbeInstaller : public ::testing::TestWithParam<ProbeCase> {};

// Every answer whole, nothing for the intro or the Esc checks.
TEST_P(KeyspoolProbeInstaller, GetsEveryAnswerWholeWithAWaitBeforeEach) {
  const ProbeCase& c = GetParam();
  std::string file = keymacro_spool(
      "WaitFor:\"n 1:\" \"yes\" Enter WaitFor:\"n 2:\" \"C:\\APP\" Enter "
      "WaitFor:\"n 3:\" \"no\" Enter WaitFor:\"n 4:\" \"y\" Enter");
  sim_reset();
  sim_spool_reset();
  sim_spool.dos = c.dos;
  sim_add_file("SPOOL.DAT", file);
  sim_set_command_tail("SPOOL.DAT");
  ASSERT_EQ(sim_run(keyspool_main), 0) << sim.stdout_bytes;
  ProbeInstaller p = run_probe_installer(4, c.esc, c.polling);
  EXPECT_TRUE(p.intro.empty()) << p.intro.size();
  std::vector<std::vector<KeyWord>> expected = {handed(chars("yes\r")), handed(chars("C:\\APP\r")),
                                                handed(chars("no\r")), handed(chars("y\r"))};
  EXPECT_EQ(p.answers, expected);
  EXPECT_EQ(feeder.keys_left, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Readers, KeyspoolProbeInstaller,
    ::testing::Values(ProbeCase{"EscCheckByBiosAnswerByRead", EscCheck::kBios, false, SimDos::kPollsAndIdles},
                      ProbeCase{"EscCheckByBiosAnswerByPolling", EscCheck::kBios, true, SimDos::kPollsAndIdles},
                      ProbeCase{"EscCheckByDosAnswerByRead", EscCheck::kDos, false, SimDos::kPollsAndIdles},
                      ProbeCase{"EscCheckByDosAnswerByPolling", EscCheck::kDos, true, SimDos::kReadsAtOnce},
                      ProbeCase{"IdleCallsDuringTheWork", EscCheck::kIdle, false, SimDos::kPollsAndIdles},
                      ProbeCase{"IdleCallsAnswerByPolling", EscCheck::kIdle, true, SimDos::kPollsAndIdles}),
    [](const ::testing::TestParamInfo<ProbeCase>& info) { return std::string(info.param.name); });

// Without waits the Esc checks of the work take the later answers: the
// reason for the waits (a program polling across ticks looks like a reader).
TEST_F(KeyspoolWaits, WithoutWaitsTheIntroAndTheEscChecksTakeTheKeys) {
  install(spool_file(plain(chars("yes\rC:\\APP\r"))));
  sim_spool.watchdog_ticks = 2000;
  EXPECT_THROW(run_probe_installer(2, EscCheck::kBios, false), SimHang);
  EXPECT_EQ(feeder.keys_left, 0);
}

// A text shown after the wait began matches; a text in another row's end
// does not match across rows; a graphics mode never.
TEST_F(KeyspoolWaits, TheScreenIsSearchedRowByRowInTextModesOnly) {
  const struct {
    const char* name;
    int row, column;
    std::string shown;
    uint8_t mode;
    bool fed;
  } rows[] = {
      {"the text at the start of a row", 0, 0, "Directory:", 3, true},
      {"the text at the end of the last row", 24, 70, "Directory:", 3, true},
      {"split over two rows", 0, 75, "Directory:", 3, false},
      {"one character differs", 5, 5, "Directory;", 3, false},
      {"monochrome text mode", 3, 3, "Directory:", 7, true},
      {"a graphics mode", 3, 3, "Directory:", 0x12, false},
  };
  for (const auto& r : rows) {
    install_keymacro("a WaitFor:\"Directory:\" b");
    sim.bda[0x49] = r.mode;
    EXPECT_EQ(sim_int16_read(), 0x1E61) << r.name;
    sim_show_text(r.row, r.column, r.shown);
    sim_work_ticks(3);
    EXPECT_EQ(peeks_find_key(), r.fed) << r.name;
  }
}

// Once a wait matched, a blocking read gets the next key at once; a peek
// gets one only after kIdlePeeks empty peeks, as without a wait, so that a
// flush after the question takes none. A pause after the wait counts from
// the match.
TEST_F(KeyspoolWaits, AfterAMatchAPeekGetsAKeyOnlyAfterEmptyPeeks) {
  install_keymacro("WaitFor:\"Q1\" \"ab\" WaitFor:\"Q2\" Wait:9 \"c\"");
  sim_work_ticks(50);
  EXPECT_FALSE(peeks_find_key());
  sim_show_text(1, 0, "Q1");
  sim_work_ticks(1);
  for (int i = 0; i < kIdlePeeks; ++i) EXPECT_FALSE(sim_int16_peek()) << "empty peek " << i + 1;
  EXPECT_TRUE(sim_int16_peek());
  EXPECT_EQ(sim_int16_read(), 0x1E61);
  EXPECT_FALSE(sim_int16_peek());  // a flush after the first key finds nothing
  EXPECT_EQ(sim_int16_read(), 0x3062);
  sim_show_text(2, 0, "Q2");
  sim_work_ticks(1);
  long matched = sim_spool.ticks;
  sim_work_ticks(8);
  EXPECT_FALSE(peeks_find_key());
  sim_work_ticks(1);
  EXPECT_TRUE(peeks_find_key()) << sim_spool.ticks - matched;
  EXPECT_EQ(sim_int16_read(), 0x2E63);
}

// The tick searches the screen with interrupts on; the key it then hands
// to the reader waiting in the BIOS is written with them off again.
TEST_F(KeyspoolWaits, AKeyFedOnTheTickOfAMatchIsWrittenWithInterruptsOff) {
  install_keymacro("WaitFor:\"Q1\" \"a\"");
  sim_show_text(0, 0, "Q1");
  sim.bda_writes.clear();
  EXPECT_EQ(sim_int16_read(), 0x1E61);
  ASSERT_EQ(sim.bda_writes.size(), 2u);
  for (const BdaWrite& w : sim.bda_writes) EXPECT_FALSE(w.interrupts_enabled) << w.offset;
  EXPECT_TRUE(sim.interrupts_enabled);
}

// A poller that looks once in every few ticks gets every key, after a
// wait and without one: a key for each kIdlePeeks + 1 of its peeks.
TEST_F(KeyspoolWaits, ASlowPollerGetsEveryKeyWithAndWithoutAWait) {
  for (bool wait : {true, false}) {
    for (int every : {1, 3, 7}) {
      SCOPED_TRACE(std::string(wait ? "after a wait" : "without a wait") + ", a peek every " + std::to_string(every));
      if (wait) {
        install_keymacro("WaitFor:\"Menu\" \"12345\"");
        sim_show_text(0, 0, "Menu");
      } else {
        sim_reset();
        sim_spool_reset();
        install(spool_file(plain(chars("12345"))));
      }
      std::vector<KeyWord> got;
      while (got.size() < 5) {
        sim_work_ticks(every);
        if (sim_int16_peek()) got.push_back(sim_int16_read());
      }
      EXPECT_EQ(got, handed(chars("12345")));
      EXPECT_LE(sim_spool.ticks, 5 * every * (kIdlePeeks + 1) + 1);
    }
  }
}

// A wait that runs out stops the feeding for good: a polling program and
// the prompt get nothing; KEYSPOOL alone names the text and the key, exit 4.
TEST_F(KeyspoolWaits, AWaitThatRunsOutStopsTheFeedingForGood) {
  install_keymacro("\"ab\" Timeout:90 WaitFor:\"Directory:\" \"c\"");
  EXPECT_EQ(read_by_bios(2), handed(chars("ab")));
  // 90 whole ticks: the tick under way when "b" was read is not one.
  sim_work_ticks(90);
  std::string line;
  EXPECT_EQ(status(line), 3);
  EXPECT_EQ(line, "KEYSPOOL is resident, waiting for \"Directory:\" before key 3, 1 key left.\r\n");
  sim_work_ticks(1);
  EXPECT_EQ(status(line), 4);
  EXPECT_EQ(line, "KEYSPOOL is resident, feeding stopped: \"Directory:\" did not show before key 3, 1 key left.\r\n");
  sim_show_text(0, 0, "Directory:");
  sim_spool.watchdog_ticks = sim_spool.ticks + 300;
  for (int i = 0; i < 200; ++i) EXPECT_FALSE(sim_int16_peek());
  EXPECT_THROW(read_prompt_lines(1), SimHang);
  EXPECT_EQ(feeder.keys_left, 1);
  // A Ctrl+Break afterwards leaves the first reason.
  sim_ctrl_break();
  EXPECT_EQ(status(line), 4);
  EXPECT_EQ(line, "KEYSPOOL is resident, feeding stopped: \"Directory:\" did not show before key 3, 1 key left.\r\n");
}

// A text longer than the rows of the screen never shows: a 40-column mode
// and a wait for 41 characters.
TEST_F(KeyspoolWaits, ATextLongerThanARowNeverShows) {
  std::string text(41, 'x');
  install_keymacro("a WaitFor:\"" + text + "\" b");
  sim_set_screen(25, 40, true);
  sim.bda[0x4A] = 40;
  EXPECT_EQ(sim_int16_read(), 0x1E61);
  sim_show_text(1, 0, std::string(40, 'x'));
  sim_work_ticks(3);
  EXPECT_FALSE(peeks_find_key());
}

// KEYSPOOL alone on the screen shows the text it waits for; that line is
// old text, which never meets the wait: the question shown after it does.
TEST_F(KeyspoolWaits, TheStatusLineOnTheScreenNeverMeetsTheWait) {
  install_keymacro("WaitFor:\"Ready>\" \"c\"");
  sim.stdout_redirected = false;
  sim_spool.after_output = sim_tick;  // ticks while the line is printed
  EXPECT_EQ(run(""), 3);
  sim_spool.after_output = nullptr;
  bool on_screen = false;
  for (int row = 1; row <= 25; ++row) on_screen = on_screen || sim_row(row).find("waiting for \"Ready>\"") != std::string::npos;
  ASSERT_TRUE(on_screen);
  sim_work_ticks(20);
  EXPECT_FALSE(peeks_find_key());
  sim_show_text(10, 0, "Ready>");
  sim_work_ticks(1);
  EXPECT_EQ(sim_int16_read(), 0x2E63);
}

TEST_F(KeyspoolWaits, TheDefaultTimeoutIsFiveMinutes) {
  install_keymacro("WaitFor:\"never\" \"c\"");
  sim_work_ticks(kWaitDefaultTicks);
  std::string line;
  EXPECT_EQ(status(line), 3);
  sim_work_ticks(1);
  EXPECT_EQ(status(line), 4);
}

// Exit code 0 once every key went out ("0 keys left", and a read after it
// finds no stray word), 3 while keys are still to come, 1 when not resident.
TEST_F(KeyspoolWaits, StatusExitCodes) {
  std::string line;
  EXPECT_EQ(status(line), 1);
  install(spool_file(plain(chars("ab"))));
  EXPECT_EQ(status(line), 3);
  EXPECT_EQ(line, "KEYSPOOL is resident, 2 keys left.\r\n");
  EXPECT_EQ(read_by_bios(2), handed(chars("ab")));
  EXPECT_EQ(status(line), 0);
  EXPECT_EQ(line, "KEYSPOOL is resident, 0 keys left.\r\n");
  sim.bda_writes.clear();
  sim_spool.watchdog_ticks = sim_spool.ticks + 50;
  EXPECT_THROW(sim_int16_read(), SimHang);
  EXPECT_TRUE(sim.bda_writes.empty());
  EXPECT_EQ(feeder.keys_left, 0);
  sim_ctrl_break();
  EXPECT_EQ(status(line), 0);
}

TEST_F(KeyspoolWaits, CtrlBreakGivesExitCodeFour) {
  install(spool_file(plain(chars("abc"))));
  EXPECT_EQ(sim_int16_read(), 0x1E61);
  sim_ctrl_break();
  std::string line;
  EXPECT_EQ(status(line), 4);
  EXPECT_EQ(line, "KEYSPOOL is resident, feeding stopped by Ctrl+Break, 2 keys left.\r\n");
}

// The start reads the slots where they lie and points the state where they
// go: a pause at the front taken, every offset moved by the same distance.
TEST_F(KeyspoolWaits, TheStartPointsTheStateWhereTheSlotsGo) {
  install_keymacro("Wait:36 \"ab\" WaitFor:\"Q\" \"c\"");
  const uint16_t moved = 0x40;
  feeder = FeederState{};
  feeder_state_start(kSimMemoryAt, static_cast<uint16_t>(kSimMemoryAt + moved), 6, 3, 6);
  EXPECT_EQ(feeder.hold_left, 37);  // and the tick under way
  EXPECT_EQ(feeder.next, kSimMemoryAt + moved + 2);
  EXPECT_EQ(feeder.end, kSimMemoryAt + moved + 12);
  EXPECT_EQ(feeder.timeout_end, kSimMemoryAt + moved + 12);
  EXPECT_EQ(feeder.text, kSimMemoryAt + moved + 12);
  EXPECT_EQ(feeder.keys_left, 3);
}

// The simulated copy's memory holds its slots and texts and nothing
// around them: a read just outside is the feeder's fault.
TEST_F(KeyspoolWaits, AReadOutsideTheCopysMemoryIsAFault) {
  install_keymacro("\"ab\"");
  uint16_t end = static_cast<uint16_t>(kSimMemoryAt + 2 * sim_spool.memory.size());
  EXPECT_EQ(sim_resident_byte(kSimMemoryAt), 'a');
  EXPECT_NO_THROW(sim_resident_byte(static_cast<uint16_t>(end - 1)));
  EXPECT_THROW(sim_resident_byte(end), SimHang);
  EXPECT_THROW(sim_resident_byte(static_cast<uint16_t>(kSimMemoryAt - 1)), SimHang);
}

// A Ctrl+Break that comes during the tick's screen search finds the
// feeder running (its call is passed on without it), and still stops the
// feeding, right after the search, before the match releases a key.
static int breaks_during_search = 0;
static uint8_t stopped_at_break = 0xFF;
static void break_once_during_search() {
  if (breaks_during_search++ != 0) return;
  sim_ctrl_break();
  stopped_at_break = feeder.stopped;
}

TEST_F(KeyspoolWaits, ACtrlBreakDuringTheScreenSearchStopsTheFeeding) {
  install_keymacro("WaitFor:\"Q1\" \"ab\"");
  sim_show_text(0, 0, "Q1");
  breaks_during_search = 0;
  sim_spool.during_search = break_once_during_search;
  sim_tick();
  sim_spool.during_search = nullptr;
  EXPECT_EQ(breaks_during_search > 0, true);
  EXPECT_EQ(stopped_at_break, kFeeding);  // the feeder was running: the call went past it
  EXPECT_EQ(feeder.stopped, kStoppedByBreak);
  sim_work_ticks(5);
  EXPECT_TRUE(sim_int16_peek());  // the 0000h the BIOS stored for Ctrl+Break
  EXPECT_EQ(sim_int16_read(), 0x0000);
  EXPECT_FALSE(sim_int16_peek());
  std::string line;
  EXPECT_EQ(status(line), 4);
  EXPECT_EQ(line, "KEYSPOOL is resident, feeding stopped by Ctrl+Break, 2 keys left.\r\n");
}

// Keys as a US keyboard gives them, from a KEYMACRO file and from a file
// as KEYTAPER records it (its plain keys carry no scan code).
TEST_F(KeyspoolWaits, PlainKeysGoOutWithTheirScanCodes) {
  const std::vector<KeyWord> expected = {0x1C0D, 0x011B, 0x0F09, 0x0E08, 0x1E61, 0x1E41,
                                         0x0231, 0x3920, 0x1E01, 0x0082, 0x2960, 0x3B00};
  std::string from_keymacro = keymacro_spool("Enter Esc Tab Backspace a A 1 \" \" Ctrl+A code:82 ` F1");
  std::string recorded = bytes({0x0D, 0x60, 0x1B, 0x60, 0x09, 0x60, 0x08, 0x60, 'a', 0x60, 'A', 0x60, '1', 0x60, ' ',
                                0x60, 0x01, 0x60, 0x82, 0x60, 0x60, 0x60, 0, 0x3B, 0x60});
  recorded = recorded.substr(0, 20) + "`SPOOL B11`" + std::string("\0;`", 3);
  for (const std::string& file : {from_keymacro, recorded}) {
    sim_reset();
    sim_spool_reset();
    install(file);
    EXPECT_EQ(read_by_bios(expected.size(), 0x10), expected);
  }
}

// A handle read of standard input as FreeDOS makes it: int 16h 11h polls
// with InDOS set, no int 28h; the other DOSes as before.
TEST_F(KeyspoolWaits, AHandleReadOfStandardInputGetsEveryKey) {
  for (SimDos dos : {SimDos::kPollsOnly, SimDos::kPollsAndIdles, SimDos::kReadsAtOnce}) {
    sim_reset();
    sim_spool_reset();
    sim_spool.dos = dos;
    std::vector<KeyWord> sent = chars(answers(5));
    install(spool_file(plain(sent)));
    std::vector<KeyWord> got;
    while (got.size() < sent.size()) got.push_back(sim_dos_read_stdin());
    EXPECT_EQ(got, sent) << static_cast<int>(dos);
  }
}

// DOS's critical-error prompt reads the keyboard with its flag set: it
// gets the user's answer, never the macro's, even right after a match.
TEST_F(KeyspoolWaits, TheCriticalErrorPromptGetsNoKey) {
  install_keymacro("WaitFor:\"Target:\" \"abort\" Enter");
  sim_show_text(0, 0, "Target:");
  sim_work_ticks(1);
  EXPECT_EQ(sim_dos_critical_error_prompt(100, 'f'), 'f');
  EXPECT_EQ(feeder.keys_left, 6);
  EXPECT_EQ(read_by_bios(6), handed(chars("abort\r")));
}

// Pauses and waits count the BIOS ticks at 40:6C: ticks whose hook call is
// lost (another program's tick handler) still count.
TEST_F(KeyspoolWaits, PausesAndTimeoutsCountTheBiosTicks) {
  std::vector<SpoolKey> keys = plain(chars("ab"));
  keys[1].pause_ticks = 9;
  install(spool_file(keys));
  EXPECT_EQ(sim_int16_read(), 0x1E61);
  sim_spool.lost_tick_calls = 9;
  sim_work_ticks(9);
  EXPECT_FALSE(sim_int16_peek());
  EXPECT_EQ(sim_int16_read(), 0x3062);
  EXPECT_EQ(sim_spool.ticks, 10);  // 9 whole ticks after the read of "a"
  install_keymacro("Timeout:10 WaitFor:\"x\" a");
  sim_spool.lost_tick_calls = 10;
  sim_work_ticks(11);
  EXPECT_EQ(feeder.stopped, kStoppedByTimeout);
}

// A read started inside a pop-up (an interrupt handler) ends before the
// one it interrupted: the outer reader still waits and is served.
TEST_F(KeyspoolWaits, APopUpsReadKeepsTheReaderItInterruptedWaiting) {
  std::vector<SpoolKey> keys = plain(chars("ab"));
  keys[1].pause_ticks = 5;
  install(spool_file(keys));
  EXPECT_EQ(sim_int16_read(), 0x1E61);
  feeder_on_read();  // the outer program's read, waiting in the BIOS
  feeder_on_read();  // a pop-up's read, which the user answers
  feeder_on_read_done(0x1C0D);
  sim_work_ticks(6);
  EXPECT_EQ(sim_waiting_keys(), handed(chars("b")));
}

// The end of a read or of a DOS console read counts its callers down by
// one and never below 0 (an end whose start came before KEYSPOOL went in).
TEST_F(KeyspoolWaits, ReadEndsCountDownToZeroAndNoFurther) {
  struct Row {
    const char* name;
    uint8_t before;
    uint8_t after;
  } rows[] = {
      {"none inside", 0, 0}, {"one inside", 1, 0}, {"two inside", 2, 1}, {"the most", 0xFF, 0xFE}};
  install(spool_file(plain(chars("ab"))));
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.name) + ", from " + std::to_string(r.before) + " to " + std::to_string(r.after));
    feeder.readers = r.before;
    feeder.dos_reads = r.before;
    feeder_on_read_done(0x0000);
    EXPECT_EQ(feeder.readers, r.after);
    EXPECT_EQ(feeder.dos_reads, r.before);
    feeder_on_dos_read_done();
    EXPECT_EQ(feeder.dos_reads, r.after);
    EXPECT_EQ(feeder.readers, r.after);
  }
}

// A copy whose feeding ended or stopped takes the next macro when it fits
// its block; one still feeding is refused, with advice that works.
TEST_F(KeyspoolWaits, ReloadsACopyWhoseFeedingEnded) {
  install(spool_file(plain(chars("abcdef"))));
  EXPECT_EQ(read_by_bios(2), handed(chars("ab")));
  sim_add_file("NEXT.DAT", spool_file(plain(chars("xyz"))));
  EXPECT_EQ(run("NEXT.DAT"), 1);
  EXPECT_EQ(sim.stdout_bytes, "KEYSPOOL is resident already; KEYSPOOL /U removes it.\r\n");
  sim_spool.hooks_ours = false;
  sim.stdout_bytes.clear();
  EXPECT_EQ(run("NEXT.DAT"), 1);
  EXPECT_EQ(sim.stdout_bytes, "KEYSPOOL is resident already; KEYSPOOL /U stops it.\r\n");
  sim.stdout_bytes.clear();
  EXPECT_EQ(run("/U"), 2);
  sim.stdout_bytes.clear();
  EXPECT_EQ(run("NEXT.DAT"), 0);
  EXPECT_EQ(sim.stdout_bytes, "KEYSPOOL is resident, 3 keys left.\r\n");
  EXPECT_EQ(read_by_bios(3), handed(chars("xyz")));
  sim_add_file("BIG.DAT", spool_file(plain(chars("0123456789"))));
  sim.stdout_bytes.clear();
  EXPECT_EQ(run("BIG.DAT"), 1);
  EXPECT_EQ(sim.stdout_bytes,
            "BIG.DAT does not fit the resident KEYSPOOL's memory, which a program loaded after it keeps in place: "
            "restart the PC to load the macro.\r\n");
  sim_spool.hooks_ours = true;
  sim.stdout_bytes.clear();
  EXPECT_EQ(run("BIG.DAT"), 1);
  EXPECT_EQ(sim.stdout_bytes,
            "BIG.DAT does not fit the resident KEYSPOOL's memory: KEYSPOOL /U removes it, then load the macro.\r\n");
  EXPECT_EQ(feeder.keys_left, 0);
}

}  // namespace

namespace {

// --- the feeder's edges, each a case of its own --------------------------

struct FeederEdge {
  const char* name;
  void (*run)();
};

void PrintTo(const FeederEdge& c, std::ostream* os) { *os << c.name; }

void install_file(const std::string& file) {
  sim_add_file("SPOOL.DAT", file);
  sim_set_command_tail("SPOOL.DAT");
  ASSERT_EQ(sim_run(keyspool_main), 0) << sim.stdout_bytes;
}

// Polls once a tick for this many ticks; the ticks at which a key waited.
std::vector<long> poll_each_tick(long ticks) {
  std::vector<long> fed;
  for (long i = 0; i < ticks; ++i) {
    sim_work_ticks(1);
    if (sim_int16_peek()) {
      fed.push_back(sim_spool.ticks);
      sim_int16_read();
    }
  }
  return fed;
}

const FeederEdge kFeederEdges[] = {
    {"APauseBeforeKeyOne",
     [] {
       install_file("a``SPOOL W1,36`");
       EXPECT_EQ(sim_int16_read(), 0x1E61);
       EXPECT_EQ(sim_spool.ticks, 37);  // 36 whole ticks after the load
     }},
    // A pause or a time-out begun between two ticks counts whole ticks:
    // the one under way when it began may be all but over. Time-outs of
    // one tick, at their tick and one past it; a clock that does not start
    // at 0.
    {"ATimeoutOfOneTickBegunBetweenTicksLastsAWholeTick",
     [] {
       sim_put_bda_word(kBdaTicks, 0x4000);
       install_file("a`b``SPOOL F2,1,2,tt`");
       EXPECT_EQ(read_by_bios(1), handed(chars("a")));
       sim_work_ticks(1);
       EXPECT_EQ(feeder.stopped, kFeeding);
       sim_work_ticks(1);
       EXPECT_EQ(feeder.stopped, kStoppedByTimeout);
     }},
    {"APauseOfOneTickBegunBetweenTicksLastsAWholeTick",
     [] {
       install_file("a`b``SPOOL W2,1`");
       EXPECT_EQ(sim_int16_read(), 0x1E61);
       long read_at = sim_spool.ticks;
       EXPECT_EQ(sim_int16_read(), 0x3062);
       EXPECT_EQ(sim_spool.ticks, read_at + 2);
     }},
    // A match at a tick: the pause after it counts from that tick, exactly.
    {"APauseAfterAMatchCountsFromTheMatchsTick",
     [] {
       install_file("g``SPOOL F1,5461,2,Go W1,3`");
       sim_show_text(0, 0, "Go");
       sim_work_ticks(1);
       long matched_at = sim_spool.ticks;
       EXPECT_EQ(sim_int16_read(), 0x2267);
       EXPECT_EQ(sim_spool.ticks, matched_at + 3);
     }},
    {"ARingFromExactly1EhTo2Eh",
     [] {
       sim_move_ring(0x1E, 0x2E);
       std::vector<KeyWord> sent = chars("0123456789");
       install_file(spool_file(plain(sent)));
       EXPECT_EQ(read_by_bios(sent.size()), handed(sent));
       for (const BdaWrite& w : sim.bda_writes)
         EXPECT_TRUE(w.offset == kBdaTypeAheadTail || (w.offset >= 0x1E && w.offset < 0x2E)) << w.offset;
     }},
    {"AOneWordRingIsFedNothing",
     [] {
       sim_move_ring(0x100, 0x102);
       install_file("a`b`");
       sim.bda_writes.clear();
       EXPECT_TRUE(poll_each_tick(20).empty());
       EXPECT_TRUE(sim.bda_writes.empty());
     }},
    {"ATailBelowAMovedRingIsFedNothing",
     [] {
       sim_move_ring(0x100, 0x108);
       sim_put_bda_word(kBdaTypeAheadHead, 0x1E);
       sim_put_bda_word(kBdaTypeAheadTail, 0x1E);
       install_file("a`b`");
       sim.bda_writes.clear();
       for (int i = 0; i < 20; ++i) {
         sim_work_ticks(1);
         sim_int16_peek();
       }
       EXPECT_TRUE(sim.bda_writes.empty());
       EXPECT_EQ(sim_bda_word(0x1E), 0);
     }},
    // Head and tail at a moved ring's end (one past its last slot, as a
    // program may leave them): no key goes there, nor anywhere outside it;
    // the last slot itself is the ring's: a key goes there, the tail wraps.
    {"ATailAtAMovedRingsEndIsFedNothing",
     [] {
       sim_move_ring(0x100, 0x108);
       sim_put_bda_word(kBdaTypeAheadHead, 0x108);
       sim_put_bda_word(kBdaTypeAheadTail, 0x108);
       install_file("a`b`");
       sim.bda_writes.clear();
       for (int i = 0; i < 20; ++i) {
         sim_work_ticks(1);
         sim_int16_peek();
       }
       EXPECT_TRUE(sim.bda_writes.empty());
       EXPECT_EQ(sim_bda_word(0x108), 0);
       sim_put_bda_word(kBdaTypeAheadHead, 0x106);
       sim_put_bda_word(kBdaTypeAheadTail, 0x106);
       EXPECT_EQ(sim_int16_read(), 0x1E61);
       EXPECT_EQ(sim_bda_word(kBdaTypeAheadTail), 0x100);
     }},
    {"PeeksWhileAPauseHoldsTheKeyCountNothing",
     [] {
       install_file("a``SPOOL W1,256`");
       EXPECT_EQ(poll_each_tick(260), std::vector<long>{257 + kIdlePeeks});
     }},
    {"TheEmptyPeeksBeforeTheKeyAtTheirLimitAndOneShort",
     [] {
       install_file("a`b`");
       for (int i = 0; i < kIdlePeeks; ++i) EXPECT_FALSE(sim_int16_peek()) << i;
       EXPECT_TRUE(sim_int16_peek());
       EXPECT_EQ(sim_int16_read(), 0x1E61);
       for (int i = 0; i < kIdlePeeks; ++i) EXPECT_FALSE(sim_int16_peek()) << i;
       EXPECT_TRUE(sim_int16_peek());
     }},
    {"APeekThatFindsATypedKeyIsNoEmptyPeek",
     [] {
       install_file("a`");
       sim_store_key(0x1F73);  // s, typed
       for (int i = 0; i < 5; ++i) EXPECT_TRUE(sim_int16_peek()) << i;
       EXPECT_EQ(sim_int16_read(), 0x1F73);
       for (int i = 0; i < kIdlePeeks; ++i) EXPECT_FALSE(sim_int16_peek()) << i;
       EXPECT_TRUE(sim_int16_peek());
     }},
    {"AReadAfterTheLastKeyFindsNoStrayWord",
     [] {
       install_file("a`");
       EXPECT_EQ(sim_int16_read(), 0x1E61);
       sim.bda_writes.clear();
       sim_spool.watchdog_ticks = sim_spool.ticks + 40;
       EXPECT_THROW(sim_int16_read(), SimHang);
       EXPECT_TRUE(sim.bda_writes.empty());
       EXPECT_EQ(feeder.keys_left, 0);
     }},
};

class KeyspoolFeederEdge : public ::testing::TestWithParam<FeederEdge> {
 protected:
  void SetUp() override {
    sim_reset();
    sim_spool_reset();
  }
};

TEST_P(KeyspoolFeederEdge, HoldsItsRule) { GetParam().run(); }

INSTANTIATE_TEST_SUITE_P(Edges, KeyspoolFeederEdge, ::testing::ValuesIn(kFeederEdges),
                         [](const ::testing::TestParamInfo<FeederEdge>& info) { return std::string(info.param.name); });

// --- the program's edges --------------------------------------------------

TEST_F(KeyspoolTest, TakesANameFollowedByATabAndLeavesNoHandleOpen) {
  sim_add_file("SPOOL.DAT", "a`b`");
  EXPECT_EQ(run("SPOOL.DAT\t"), 0) << sim.stdout_bytes;
  EXPECT_TRUE(sim_spool.resident);
  EXPECT_TRUE(sim.handles.empty());
}

// A 3-key file padded to exactly the byte limit is read; one byte more is
// refused for its length (KeyspoolRefusal's FileOverItsLimit).
TEST_F(KeyspoolTest, TakesAFileOfExactlyTheByteLimit) {
  sim_add_file("SPOOL.DAT", "a`b`c``" + std::string(kSpoolFileMaxBytes - 7, 'x'));
  EXPECT_EQ(run("SPOOL.DAT"), 0) << sim.stdout_bytes;
  EXPECT_EQ(sim.stdout_bytes, "KEYSPOOL is resident, 3 keys left.\r\n");
}

// /S with keys KEYFEED plays writes KEYFEED's file, no trailer.
TEST_F(KeymacroSpool, WritesNoTrailerWhenKeyfeedsFileSaysItAll) {
  EXPECT_EQ(run_keymacro("M.DAT /S a b"), 0);
  EXPECT_EQ(sim_file_bytes("M.DAT"), "a`b`");
}

TEST_F(KeymacroSpool, WritesWaitsAndTimeouts) {
  EXPECT_EQ(run_keymacro("M.DAT /S a WaitFor:\"Dir:\" b Timeout:90 waitfor:\"Q 2\" Wait:9 c"), 0) << sim.stderr_bytes;
  EXPECT_EQ(sim_file_bytes("M.DAT"), "a`b`c``SPOOL F2,5461,4,Dir: F3,90,3,Q 2 W3,9`");
}

TEST_F(KeymacroSpool, RefusesWaitsItCanNotWrite) {
  const struct {
    std::string tail;
    std::string message;
  } cases[] = {
      {"M.DAT a WaitFor:\"x\" b", "WaitFor:\"x\": only in a spool macro: KEYMACRO FILE /S ...\r\n"},
      {"M.DAT a Timeout:9 b", "Timeout:9: only in a spool macro: KEYMACRO FILE /S ...\r\n"},
      {"M.DAT /S a WaitFor:\"\" b", "WaitFor:\"\": WaitFor:\"TEXT\" takes 1 to 80 characters, no backquote\r\n"},
      {"M.DAT /S a WaitFor:x b", "WaitFor:x: WaitFor:\"TEXT\" takes 1 to 80 characters, no backquote\r\n"},
      {"M.DAT /S a WaitFor:\"a`b\" b", "WaitFor:\"a`b\": WaitFor:\"TEXT\" takes 1 to 80 characters, no backquote\r\n"},
      {"M.DAT /S a WaitFor:\"" + std::string(81, 'x') + "\" b",
       // A refused argument is quoted by its first 40 bytes.
       "WaitFor:\"" + std::string(31, 'x') + "...: WaitFor:\"TEXT\" takes 1 to 80 characters, no backquote\r\n"},
      {"M.DAT /S a Timeout:0 b", "Timeout:0: N is 1 to 65025 ticks or ms, 3571s or 59m\r\n"},
      {"M.DAT /S a Timeout:65026 b", "Timeout:65026: N is 1 to 65025 ticks or ms, 3571s or 59m\r\n"},
      {"M.DAT /S a WaitFor:\"x\"", "WaitFor:\"x\": needs a key after it\r\n"},
  };
  for (const auto& c : cases) {
    sim_reset();
    EXPECT_EQ(run_keymacro(c.tail), 1) << c.tail;
    EXPECT_EQ(sim.stderr_bytes, c.message) << c.tail;
    EXPECT_FALSE(sim_has_file("M.DAT")) << c.tail;
  }
  sim_reset();
  EXPECT_EQ(run_keymacro("M.DAT /S a WaitFor:\"" + std::string(80, 'x') + "\" b"), 0) << sim.stderr_bytes;
  sim_reset();
  EXPECT_EQ(run_keymacro("M.DAT /S a Timeout:65025 WaitFor:\"x\" b"), 0) << sim.stderr_bytes;
}

// 32 waits, and not one more (a command line of DOS holds fewer: the key
// list is given them one by one).
TEST_F(KeymacroSpool, TakesThirtyTwoWaits) {
  ASSERT_EQ(run_keymacro("M.DAT a"), 0);  // KEYMACRO's texts unpacked
  static SpoolSlots slots;
  static KeyList list;
  key_list_reset(list, false, &slots);
  const char kWait[] = "WaitFor:\"x\"";
  ByteView wait = {reinterpret_cast<const uint8_t*>(kWait), sizeof kWait - 1};
  for (int i = 0; i < 32; ++i) ASSERT_EQ(key_list_add(list, wait), nullptr) << i;
  const char* refusal = key_list_add(list, wait);
  ASSERT_NE(refusal, nullptr);
  EXPECT_STREQ(refusal, "more than 32 waits");
  EXPECT_EQ(slots.wait_count, 32);
  EXPECT_EQ(slots.slot_count, 64);
}

struct ListingCase {
  const char* name;
  std::string file;
  std::string part;  // the listing from the line with KEYFEED's count on
};

void PrintTo(const ListingCase& c, std::ostream* os) { *os << c.name; }

class KeymacroSpoolListing : public ::testing::TestWithParam<ListingCase> {};

std::string hundred_and_one_keys() {
  std::string s;
  for (int i = 0; i < 101; ++i) s += "k`";
  return s;
}

TEST_P(KeymacroSpoolListing, ShowsKeyspoolsPart) {
  const ListingCase& c = GetParam();
  sim_reset();
  sim_add_file("M.DAT", c.file);
  EXPECT_EQ(run_keymacro("M.DAT"), 0);
  EXPECT_NE(sim.stdout_bytes.find(c.part), std::string::npos) << sim.stdout_bytes;
}

INSTANTIATE_TEST_SUITE_P(
    Listings, KeymacroSpoolListing,
    ::testing::Values(
        ListingCase{"WaitsAndTimeoutsInTheirWords", "a`b`c``SPOOL F2,5461,4,Dir: F3,90,3,Q 2 W3,9`",
                    "3 keys\r\nKEYFEED stops at byte 7: KEYSPOOL's part follows\r\nKEYSPOOL plays, from key 2 on:\r\n"
                    "    WaitFor:\"Dir:\"\r\n 2  b           0062h\r\n    Timeout:90\r\n    WaitFor:\"Q 2\"\r\n"
                    "    Wait:9\r\n 3  c           0063h\r\n3 keys for KEYSPOOL\r\n"},
        ListingCase{"OneKeyForKeyspool", "`SPOOL B1`",
                    "0 keys\r\nKEYFEED stops at byte 1: KEYSPOOL's part follows\r\nKEYSPOOL plays, from key 1 on:\r\n"
                    " 1  `           0060h\r\n1 key for KEYSPOOL\r\n"},
        ListingCase{"AKey0000hAfterABareMark", std::string("a``SPOOL`\0\0`", 12),
                    "KEYSPOOL plays, from key 2 on:\r\n 2  scan:00     0000h\r\n2 keys for KEYSPOOL\r\n"},
        ListingCase{"ColumnsPastKey99", hundred_and_one_keys(),
                    "KEYSPOOL plays, from key 16 on:\r\n 16  k           006Bh\r\n"},
        ListingCase{"ColumnsAtKey101", hundred_and_one_keys(), "101  k           006Bh\r\n101 keys for KEYSPOOL\r\n"},
        ListingCase{"AnEmptyFieldWithoutAPartIsStillIgnored", "a``b`",
                    "1 key\r\nignored from byte 3 on: the macro ends at an empty field\r\n"},
        ListingCase{"AFileOverTheByteLimit", "a``" + std::string(kSpoolFileMaxBytes, 'x'),
                    "KEYSPOOL refuses it: longer than 36865 bytes\r\n"}),
    [](const ::testing::TestParamInfo<ListingCase>& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// A text that shows in the wait's last tick still matches; a wait of one
// tick with its text on the screen matches at once.
TEST_F(KeyspoolTest, AWaitsLastTickStillMatches) {
  install("a`b``SPOOL F2,1,2,Q1`");
  EXPECT_EQ(read_by_bios(1), handed(chars("a")));
  sim_show_text(3, 0, "Q1");
  EXPECT_EQ(read_by_bios(1), handed(chars("b")));
  EXPECT_EQ(feeder.stopped, kFeeding);
}


// --- who gets a key, and when ----------------------------------------------

// A key word as a DOS read gives it: the character, or an extended key's
// scan code in the high byte.
KeyWord plain_form(KeyWord w) { return static_cast<KeyWord>((w & 0xFF) != 0 ? (w & 0xFF) : (w & 0xFF00)); }

KeyWord dos_key(uint8_t c) { return c != 0 ? c : static_cast<KeyWord>(sim_dos_read_char() << 8); }

// How a program empties the keyboard buffer and then reads a key.
struct FlushKind {
  const char* name;
  void (*flush)();
  KeyWord (*read)();
  SimDos dos;
};

void PrintTo(const FlushKind& k, std::ostream* os) { *os << k.name; }

const FlushKind kFlushKinds[] = {
    {"BiosPeekAndRead", [] { while (sim_int16_peek()) sim_int16_read(); }, [] { return plain_form(sim_int16_read()); },
     SimDos::kPollsAndIdles},
    {"EnhancedPeekAndRead", [] { while (sim_int16_peek(0x11)) sim_int16_read(0x10); },
     [] { return plain_form(sim_int16_read(0x10)); }, SimDos::kPollsAndIdles},
    {"KbhitAndGetchPollingDos", [] { while (sim_dos_key_waiting()) sim_dos_read_char(); },
     [] { return dos_key(sim_dos_read_char()); }, SimDos::kPollsAndIdles},
    {"KbhitAndGetchDosReadingAtOnce", [] { while (sim_dos_key_waiting()) sim_dos_read_char(); },
     [] { return dos_key(sim_dos_read_char()); }, SimDos::kReadsAtOnce},
    {"DosFlushThenRead", [] {}, [] { return dos_key(sim_dos_flush_then_read_char()); }, SimDos::kPollsAndIdles},
};

class KeyspoolFlush : public ::testing::TestWithParam<FlushKind> {
 protected:
  void SetUp() override {
    sim_reset();
    sim_spool_reset();
  }
  void install_keymacro(const std::string& arguments) {
    std::string file = keymacro_spool(arguments);
    sim_reset();
    sim_spool_reset();
    sim_spool.dos = GetParam().dos;
    sim_add_file("SPOOL.DAT", file);
    sim_set_command_tail("SPOOL.DAT");
    ASSERT_EQ(sim_run(keyspool_main), 0) << sim.stdout_bytes;
  }
  std::vector<KeyWord> read_line() {
    std::vector<KeyWord> got;
    do got.push_back(GetParam().read());
    while (got.back() != '\r');
    return got;
  }
  // KEYSPOOL alone, redirected: its exit code, its line in line.
  int status(std::string& line) {
    sim.stdout_bytes.clear();
    sim.stdout_redirected = true;
    sim_set_command_tail("");
    int code = sim_run(keyspool_main);
    line = sim.stdout_bytes;
    return code;
  }
};

// The question shows, the program works a tick or more, empties the
// keyboard buffer and reads its answer: every answer arrives whole, and
// KEYSPOOL counts every key read.
TEST_P(KeyspoolFlush, AFlushAfterTheQuestionLosesNoAnswer) {
  install_keymacro("WaitFor:\"Name?\" \"ann\" Enter WaitFor:\"City?\" \"rome\" Enter");
  std::vector<std::vector<KeyWord>> got;
  int row = 3;
  for (const char* question : {"Name?", "City?"}) {
    sim_show_text(row++, 0, question);
    sim_work_ticks(2);
    GetParam().flush();
    got.push_back(read_line());
    sim_work_ticks(5);
  }
  EXPECT_EQ(got, (std::vector<std::vector<KeyWord>>{chars("ann\r"), chars("rome\r")}));
  std::string line;
  EXPECT_EQ(status(line), 0);
  EXPECT_EQ(line, "KEYSPOOL is resident, 0 keys left.\r\n");
}

// A menu that empties the keyboard buffer before each key it reads gets
// every key.
TEST_P(KeyspoolFlush, AMenuThatFlushesBeforeEachKeyGetsEveryKey) {
  install_keymacro("WaitFor:\"Select an option:\" Down Down Enter");
  sim_show_text(20, 0, "Select an option:");
  std::vector<KeyWord> got;
  while (got.empty() || got.back() != '\r') {
    GetParam().flush();
    got.push_back(GetParam().read());
  }
  EXPECT_EQ(got, (std::vector<KeyWord>{0x5000, 0x5000, '\r'}));
}

INSTANTIATE_TEST_SUITE_P(Kinds, KeyspoolFlush, ::testing::ValuesIn(kFlushKinds),
                         [](const ::testing::TestParamInfo<FlushKind>& info) { return std::string(info.param.name); });

// The cells of the screen blank, as a program's screen clear leaves them.
void clear_screen() {
  for (uint16_t& cell : sim.cells) cell = static_cast<uint16_t>((cell & 0xFF00) | ' ');
}

// Old text never meets a wait; the same text shown anew does: more of the
// feeder's edges, each a case of its own.

// A spool macro loaded on the screen as it is now.
void load_on_this_screen(const std::string& arguments) {
  std::vector<uint16_t> cells = sim.cells;
  std::string file = keymacro_spool(arguments);
  sim_reset();
  sim_spool_reset();
  sim.cells = cells;
  sim_add_file("SPOOL.DAT", file);
  sim_set_command_tail("SPOOL.DAT");
  sim.stdout_redirected = true;
  ASSERT_EQ(sim_run(keyspool_main), 0) << sim.stdout_bytes;
  sim.stdout_redirected = false;
}

// Nothing for a program that peeks for 30 ticks.
void no_key_for_a_while() {
  for (int t = 0; t < 30; ++t) {
    sim_work_ticks(1);
    EXPECT_FALSE(peeks_find_key()) << "tick " << t;
  }
}

const FeederEdge kOldTextCases[] = {
    {"TheSamePromptAskedAgainOnTheNextRow",
     [] {
       load_on_this_screen("WaitFor:\"Again?\" \"y\" Enter WaitFor:\"Again?\" \"n\" Enter");
       sim_show_text(5, 0, "Again?");
       EXPECT_EQ(read_by_bios(1), handed(chars("y")));
       sim_show_text(5, 7, "y");
       EXPECT_EQ(read_by_bios(1), handed(chars("\r")));
       sim_work_ticks(10);
       sim_show_text(6, 0, "Again?");
       EXPECT_EQ(read_by_bios(2), handed(chars("n\r")));
     }},
    {"TheSamePromptAfterAScreenClear",
     [] {
       load_on_this_screen("WaitFor:\"Again?\" Enter WaitFor:\"Again?\" Enter");
       sim_show_text(0, 0, "Again?");
       EXPECT_EQ(read_by_bios(1), handed(chars("\r")));
       sim_work_ticks(1);
       clear_screen();
       sim_work_ticks(10);
       sim_show_text(0, 0, "Again?");
       EXPECT_EQ(read_by_bios(1), handed(chars("\r")));
     }},
    {"OneOfTwoOldRowsGoneIsNoNewQuestion",
     [] {
       sim_show_text(2, 0, "Name?");
       sim_show_text(9, 0, "Name?");
       load_on_this_screen("WaitFor:\"Name?\" \"ann\" Enter");
       sim_show_text(2, 0, "     ");  // fewer rows, and another value
       no_key_for_a_while();
       sim_show_text(15, 0, "Name?");
       sim_work_ticks(1);
       EXPECT_EQ(read_by_bios(4), handed(chars("ann\r")));
     }},
    {"TheSamePromptAtTheTopAfterAClearWithinOneTick",
     [] {
       load_on_this_screen("WaitFor:\"Again?\" Enter WaitFor:\"Again?\" Enter");
       sim_show_text(4, 0, "C:\\>SETUP");
       sim_show_text(5, 0, "Again?");
       EXPECT_EQ(read_by_bios(1), handed(chars("\r")));
       sim_work_ticks(10);
       clear_screen();
       sim_show_text(0, 0, "Again?");
       sim_work_ticks(1);
       EXPECT_EQ(read_by_bios(1), handed(chars("\r")));
     }},
    {"TheUpperOfTwoRowsInARowChangedByOneCell",
     [] {
       load_on_this_screen("WaitFor:\"Again?\" \"y\" Enter WaitFor:\"Again?\" \"n\" Enter");
       sim_show_text(3, 0, "Again? ");
       sim_show_text(4, 0, "Again? ");
       EXPECT_EQ(read_by_bios(2), handed(chars("y\r")));
       no_key_for_a_while();
       sim_show_text(3, 7, "y");  // the row above the other one that shows the text
       sim_work_ticks(1);
       EXPECT_EQ(read_by_bios(2), handed(chars("n\r")));
     }},
    {"TheSameRowChangedByOneCell",
     [] {
       load_on_this_screen("WaitFor:\"Again?\" \"y\" Enter WaitFor:\"Again?\" \"n\" Enter");
       sim_show_text(3, 0, "Again? ");
       EXPECT_EQ(read_by_bios(1), handed(chars("y")));
       sim_show_text(3, 7, "y");  // the echo, before the read of Enter begins the wait
       EXPECT_EQ(read_by_bios(1), handed(chars("\r")));
       no_key_for_a_while();  // the row as it was when the wait began
       sim_show_text(3, 7, " ");
       sim_work_ticks(1);
       EXPECT_EQ(read_by_bios(2), handed(chars("n\r")));
     }},
    {"ThePreviousProgramsScreenAndABatchEcho",
     [] {
       sim_show_text(2, 0, "C:\\>ECHO Answer Directory: with C:\\APP");
       sim_show_text(20, 10, "Directory:");
       load_on_this_screen("WaitFor:\"Directory:\" \"C:\\APP\" Enter");
       no_key_for_a_while();
       sim_show_text(12, 0, "Directory:");
       sim_work_ticks(1);
       EXPECT_EQ(read_by_bios(7), handed(chars("C:\\APP\r")));
     }},
    {"OldTextScrolledUpStaysOld",
     [] {
       sim_teletype("Setup asks (Y/N) first.\r\n");
       load_on_this_screen("WaitFor:\"(Y/N)\" \"y\"");
       for (int i = 0; i < 30; ++i) sim_teletype("copying\r\n");
       no_key_for_a_while();
       sim_teletype("Install now (Y/N)?");
       sim_work_ticks(1);
       EXPECT_EQ(read_by_bios(1), handed(chars("y")));
     }},
    {"ASecondRunAfterAReload",
     [] {
       load_on_this_screen("WaitFor:\"Name?\" \"ann\" Enter");
       sim_teletype("Name? ");
       EXPECT_EQ(read_by_bios(4), handed(chars("ann\r")));
       sim_teletype("ann\r\nDone.\r\n");
       sim_set_command_tail("SPOOL.DAT");
       ASSERT_EQ(sim_run(keyspool_main), 0) << sim.stdout_bytes;  // the state line on the screen
       no_key_for_a_while();
       sim_teletype("Name? ");
       sim_work_ticks(1);
       EXPECT_EQ(read_by_bios(4), handed(chars("ann\r")));
     }},
};

INSTANTIATE_TEST_SUITE_P(OldText, KeyspoolFeederEdge, ::testing::ValuesIn(kOldTextCases),
                         [](const ::testing::TestParamInfo<FeederEdge>& info) { return std::string(info.param.name); });

// A key counts once a program's read returned it: one found by a peek and
// left in the ring, or emptied out of it by head = tail, is not read.
TEST_F(KeyspoolWaits, TheStatusCountsTheKeysRead) {
  install(spool_file(plain(chars("abcde"))));
  EXPECT_EQ(read_by_bios(3), handed(chars("abc")));
  EXPECT_TRUE(peeks_find_key());
  std::string line;
  EXPECT_EQ(status(line), 3);
  EXPECT_EQ(line, "KEYSPOOL is resident, 1 key not read, 1 key left.\r\n");
  EXPECT_EQ(read_by_bios(1), handed(chars("d")));
  EXPECT_TRUE(peeks_find_key());
  flush(Flush::kHeadToTail);
  EXPECT_EQ(status(line), 3);
  EXPECT_EQ(line, "KEYSPOOL is resident, 1 key not read, 0 keys left.\r\n");
  install(spool_file(plain(chars("ab"))));
  EXPECT_EQ(read_by_bios(2), handed(chars("ab")));
  EXPECT_EQ(status(line), 0);
  EXPECT_EQ(line, "KEYSPOOL is resident, 0 keys left.\r\n");
  // The same key typed after the macro's was read is the user's: it does
  // not count a second time.
  install(spool_file(plain(chars("abc"))));
  EXPECT_EQ(read_by_bios(2), handed(chars("ab")));
  sim_store_key(0x3062);
  EXPECT_EQ(sim_int16_read(), 0x3062);
  EXPECT_EQ(status(line), 3);
  EXPECT_EQ(line, "KEYSPOOL is resident, 1 key left.\r\n");
}

// KEYSPOOL /U and a wait that runs out take the last key back when it still
// lies unread at the ring's tail; a key typed after it stays, and so does
// the key before it; Ctrl+Break's own 0000h stays.
TEST_F(KeyspoolWaits, NothingOfTheMacroIsLeftInTheRing) {
  install(spool_file(plain(chars("ab"))));
  EXPECT_TRUE(peeks_find_key());
  EXPECT_EQ(run("/U"), 0);
  EXPECT_TRUE(sim_waiting_keys().empty());

  sim_reset();
  sim_spool_reset();
  install(spool_file(plain(chars("ab"))));
  EXPECT_TRUE(peeks_find_key());
  sim_store_key(0x1F73);  // s, typed after it
  EXPECT_EQ(run("/U"), 0);
  EXPECT_EQ(sim_waiting_keys(), (std::vector<KeyWord>{0x1E61, 0x1F73}));

  // A ring a program emptied by head = tail stays empty: the key is gone,
  // and the tail it left is no key to take back.
  sim_reset();
  sim_spool_reset();
  install(spool_file(plain(chars("ab"))));
  EXPECT_TRUE(peeks_find_key());
  flush(Flush::kHeadToTail);
  uint16_t tail = sim_bda_word(kBdaTypeAheadTail);
  EXPECT_EQ(run("/U"), 0);
  EXPECT_EQ(sim_bda_word(kBdaTypeAheadTail), tail);
  EXPECT_TRUE(sim_waiting_keys().empty());

  install_keymacro("\"a\" Timeout:5 WaitFor:\"never\" \"b\"");
  EXPECT_TRUE(peeks_find_key());
  sim_work_ticks(5);
  EXPECT_EQ(sim_waiting_keys(), handed(chars("a")));
  sim_work_ticks(1);
  EXPECT_TRUE(sim_waiting_keys().empty());
  std::string line;
  EXPECT_EQ(status(line), 4);

  // The BIOS empties the ring for Ctrl+Break and puts 0000h where the
  // feeder's key lay: that word is no key of KEYSPOOL's.
  install_keymacro("\"ab\"");
  EXPECT_TRUE(peeks_find_key());
  sim_ctrl_break();
  EXPECT_EQ(run("/U"), 0);
  EXPECT_EQ(sim_waiting_keys(), (std::vector<KeyWord>{0x0000}));
}

// OnTimeout keys take the place of the keys still to come once a wait
// runs out: a program waiting for its next key gets them and can end; the
// status names the wait, exit 4. When the wait is met they never go out.
TEST_F(KeyspoolWaits, OnTimeoutKeysEndAProgramWhoseWaitRanOut) {
  install("a`b``SPOOL F2,10,4,NEVR T3`\x1B`");
  EXPECT_EQ(sim_int16_read(), 0x1E61);
  long asked = sim_spool.ticks;
  EXPECT_EQ(sim_int16_read(), 0x011B);
  EXPECT_LE(sim_spool.ticks - asked, 11);
  std::string line;
  EXPECT_EQ(status(line), 4);
  EXPECT_EQ(line, "KEYSPOOL is resident, feeding stopped: \"NEVR\" did not show before key 2, 1 key left.\r\n");
  sim_spool.watchdog_ticks = sim_spool.ticks + 40;
  EXPECT_THROW(sim_int16_read(), SimHang);

  sim_reset();
  sim_spool_reset();
  install("a`b``SPOOL F2,10,4,NEVR T3`\x1B`");
  EXPECT_EQ(sim_int16_read(), 0x1E61);
  sim_show_text(4, 0, "NEVR");
  EXPECT_EQ(sim_int16_read(), 0x3062);
  EXPECT_EQ(status(line), 0);
  sim_work_ticks(20);
  sim_spool.watchdog_ticks = sim_spool.ticks + 40;
  EXPECT_THROW(sim_int16_read(), SimHang);
}

// The OnTimeout keys in the file: KEYFEED's part holds none of them.
TEST(SpoolMacroTimeoutKeys, ReadFromTheTrailerAndRefusedWhereTheyCanNotStand) {
  const struct {
    const char* name;
    std::string file;
    SpoolRead result;
    uint16_t flow_slots, timeout_keys;
  } rows[] = {
      {"after a wait", "a`b``SPOOL F2,10,1,Q T3`c`d`", kSpoolReadDone, 4, 2},
      {"right after the wait's key", "a``SPOOL F1,10,1,Q T2`b`", kSpoolReadDone, 3, 1},
      {"none", "a`b``SPOOL F2,10,1,Q`", kSpoolReadDone, 4, 0},
      {"before any wait", "a`b``SPOOL T2 F2,10,1,Q`", kSpoolDamaged, 0, 0},
      {"without a wait", "a`b``SPOOL T2`", kSpoolDamaged, 0, 0},
      {"at the first key", "a`b``SPOOL F1,10,1,Q T1`", kSpoolDamaged, 0, 0},
      {"twice", "a`b``SPOOL F1,10,1,Q T2 T3`c`", kSpoolDamaged, 0, 0},
      {"a pause among them", "a`b``SPOOL F1,10,1,Q T2 W3,5`c`", kSpoolDamaged, 0, 0},
      {"past the last key", "a`b``SPOOL F1,10,1,Q T3`", kSpoolDamaged, 0, 0},
      {"among the keys KEYFEED reads", "a`b`c``SPOOL F2,10,1,Q T3`", kSpoolDamaged, 0, 0},
      {"the first key after them", "a`b``SPOOL F2,10,1,Q T3`c`", kSpoolReadDone, 4, 1},
  };
  for (const auto& r : rows) {
    static SpoolSlots out;
    SpoolRead result = spool_macro_read(
        ByteView{reinterpret_cast<const uint8_t*>(r.file.data()), static_cast<uint16_t>(r.file.size())}, out);
    EXPECT_EQ(result, r.result) << r.name;
    EXPECT_EQ(spool_flow_slots(out), r.flow_slots) << r.name;
    EXPECT_EQ(out.timeout_keys, r.timeout_keys) << r.name;
    if (result != kSpoolReadDone || r.timeout_keys == 0) continue;
    ByteBuffer<256> text;
    text.reset();
    ASSERT_TRUE(spool_macro_text(out, text.string)) << r.name;
    std::string written(reinterpret_cast<const char*>(text.string.data), text.string.length);
    EXPECT_EQ(written, r.file) << r.name;
  }
}

// FreeDOS reads standard input through a handle by polling with InDOS set
// and no int 28h: a line of 60 keys in a few ticks.
TEST_F(KeyspoolWaits, AHandleReadOfStandardInputOnFreeDosGetsItsLineAtOnce) {
  sim_spool.dos = SimDos::kPollsOnly;
  std::string line(59, 'x');
  install(spool_file(plain(chars(line + "\r"))));
  std::string got;
  while (got.empty() || got.back() != '\r') got += static_cast<char>(sim_dos_read_stdin());
  EXPECT_EQ(got, line + "\r");
  EXPECT_LE(sim_spool.ticks, 10);
}

// A poller after a matched wait: 500 keys in at most 60 ticks.
TEST_F(KeyspoolWaits, FiveHundredKeysToAPollerAfterAWait) {
  std::string keys;
  for (int i = 0; i < 50; ++i) keys += "key number\r"[i % 11];
  for (int i = 0; i < 450; ++i) keys += static_cast<char>('a' + i % 26);
  install("`SPOOL F1,100,2,Go`" + macro_text_of(keys));
  sim_show_text(0, 0, "Go");
  sim_work_ticks(1);
  long matched = sim_spool.ticks;
  std::vector<KeyWord> got = poll_then_read(keys.size());
  EXPECT_EQ(got, handed(chars(keys)));
  EXPECT_LE(sim_spool.ticks - matched, 60);
}


// The manual's unattended install is the batch file both benches run
// (manual_install_commands): its lines with the bench's names for the
// macro's place, the installer and its question, and with what it says
// sent to a file.
TEST(KeyspoolManual, TheCheckedInstallIsTheOneTheBenchesRun) {
  std::ifstream in(std::string(SOURCE_DIR) + "/dist/KEYFEED.TXT", std::ios::binary);
  std::string manual((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  size_t at = manual.find("An unattended install, checked by its exit code:");
  ASSERT_NE(at, std::string::npos);
  at = manual.find("    @ECHO OFF", at);
  ASSERT_NE(at, std::string::npos);
  std::vector<std::string> lines;
  for (size_t end; (end = manual.find('\n', at)) != std::string::npos && manual.compare(at, 4, "    ") == 0;
       at = end + 1) {
    std::string line = manual.substr(at + 4, end - at - 4);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line == "@ECHO OFF") continue;
    auto swap = [&line](const std::string& from, const std::string& to) {
      size_t p = line.find(from);
      if (p != std::string::npos) line.replace(p, from.size(), to);
    };
    swap("C:\\MACROS\\", "");
    swap("\"Directory:\"", "\"Question 1:\"");
    swap("SETUP.EXE", "SPOOLRD AB 7");
    if (line.rfind("ECHO ", 0) == 0) line += ">RESULT.TXT";
    lines.push_back(line);
  }
  lines.push_back("SPOOLRD Z 1 Z.BIN");
  EXPECT_EQ(lines, manual_install_commands());
}

}  // namespace

// ==== The BIOS clock, a moved ring's end and the visible page ============
// (kept as a block of their own: rows that kill a feeder that counts from
// 0 instead of 40:6C, writes at a moved ring's end, or searches page 0)

namespace {

struct ClockRow {
  const char* name;
  uint32_t clock;  // 40:6C and 40:6E as the feeding begins
};

void PrintTo(const ClockRow& r, std::ostream* os) { *os << r.name; }

class KeyspoolClock : public ::testing::TestWithParam<ClockRow> {
 protected:
  void SetUp() override {
    sim_reset();
    sim_spool_reset();
    sim_set_bios_clock(GetParam().clock);
  }
};

// A pause before the first key and a wait's time-out count the ticks from
// 40:6C as the feeding began, wherever the clock stands, across midnight
// too (the BIOS sets the count back to 0 there): never from 0.
TEST_P(KeyspoolClock, APauseAndATimeoutCountFromTheClockAsTheFeedingBegan) {
  // Whole ticks: the one under way as the feeding began is none.
  install_file("a``SPOOL W1,36`");
  EXPECT_EQ(sim_int16_read(), 0x1E61);
  EXPECT_EQ(sim_spool.ticks, 37);

  sim_reset();
  sim_spool_reset();
  sim_set_bios_clock(GetParam().clock);
  install_file(keymacro_spool("Timeout:20 WaitFor:\"x\" a"));
  sim_work_ticks(20);
  EXPECT_EQ(feeder.stopped, kFeeding);
  sim_work_ticks(1);
  EXPECT_EQ(feeder.stopped, kStoppedByTimeout);
}

const ClockRow kClockRows[] = {
    {"AtMidnight", 0},
    {"At4000h", 0x4000},
    {"AtFFFFhBeforeTheHighWordTurns", 0xFFFF},
    {"TenTicksBeforeMidnight", kSimTicksADay - 10},
    {"OneTickBeforeMidnight", kSimTicksADay - 1},
};

INSTANTIATE_TEST_SUITE_P(Rows, KeyspoolClock, ::testing::ValuesIn(kClockRows),
                         [](const ::testing::TestParamInfo<ClockRow>& info) { return std::string(info.param.name); });

// The simulated BIOS clock itself: it counts on from where it stands and
// goes back to 0 at midnight, with 40:70 set.
TEST(SimulatedBiosClock, CountsOnAndTurnsAtMidnight) {
  sim_reset();
  sim_spool_reset();
  EXPECT_EQ(sim_bios_clock(), kSimClockAtReset);
  sim_set_bios_clock(kSimTicksADay - 2);
  sim_work_ticks(1);
  EXPECT_EQ(sim_bios_clock(), kSimTicksADay - 1);
  EXPECT_EQ(sim.bda[0x70], 0);
  sim_work_ticks(1);
  EXPECT_EQ(sim_bios_clock(), 0u);
  EXPECT_EQ(sim.bda[0x70], 1);
}

class KeyspoolRingAndPage : public ::testing::Test {
 protected:
  void SetUp() override {
    sim_reset();
    sim_spool_reset();
  }
};

// A copy removed while a wait held its key, then a new copy of another
// macro: the new one starts from its own state and hands out its keys.
TEST_F(KeyspoolRingAndPage, ANewCopyAfterOneRemovedMidWaitStartsAfresh) {
  install_file("a`b``SPOOL F2,55,2, W`");
  EXPECT_EQ(read_by_bios(1), handed(chars("a")));
  sim_set_command_tail("/U");
  EXPECT_EQ(sim_run(keyspool_main), 0);
  EXPECT_FALSE(sim_spool.resident);
  sim_add_file("NEXT.DAT", "n`e`x`t`");
  sim_set_command_tail("NEXT.DAT");
  EXPECT_EQ(sim_run(keyspool_main), 0);
  EXPECT_EQ(read_by_bios(4), handed(chars("next")));
  EXPECT_EQ(feeder.keys_left, 0);
}

// A wait is met by its text on the visible page, which 40:4E says where
// it starts: page 1 shown, the text there meets it.
TEST_F(KeyspoolRingAndPage, AWaitIsMetOnTheVisiblePage) {
  sim.active_page = 1;
  sim.bda[0x62] = 1;
  sim_put_bda_word(0x4E, 0x1000);
  install_file("a`b``SPOOL F2,30,2,Q1`");
  EXPECT_EQ(read_by_bios(1), handed(chars("a")));
  sim_work_ticks(2);
  sim_show_text(3, 0, "Q1");
  EXPECT_EQ(read_by_bios(1), handed(chars("b")));
  EXPECT_EQ(feeder.stopped, kFeeding);
}

}  // namespace
