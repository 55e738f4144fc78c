// KEYMACRO's OnTimeout: on the simulated PC: the keys after it go to the
// spool macro's second part behind a T directive, KEYFEED's part never
// holds them, KEYSPOOL's reading gives them back as the OnTimeout keys, the
// listing shows the word before them, and every misplaced OnTimeout: (or
// wait after it) is refused in one line, from the command line and from a
// script alike.
#include <algorithm>

#include "keymacro/key_list.h"
#include "keymacro/keymacro_texts.h"
#include "macro/spool_macro.h"
#include "tests/unit/bench.h"

namespace {

const std::string kCrLf = "\r\n";
const char kScript[] = "S.TXT";

ByteView view(const std::string& s) {
  return ByteView{reinterpret_cast<const uint8_t*>(s.data()), static_cast<uint16_t>(s.size())};
}

std::string joined(const std::vector<std::string>& words, const std::string& between) {
  std::string s;
  for (const std::string& w : words) s += (s.empty() ? "" : between) + w;
  return s;
}

bool is_backquote(KeyWord k) { return k == 0x0060 || k == 0x6000; }

// The file's bytes up to the empty field where KEYFEED stops, as key words.
std::vector<KeyWord> keyfeed_part(const std::string& file) {
  std::vector<KeyWord> words;
  for (size_t at = 0; at < file.size() && file[at] != '`';) {
    bool extended = file[at] == '\0';
    KeyWord w = static_cast<uint8_t>(file[at + (extended ? 1 : 0)]);
    words.push_back(extended ? static_cast<KeyWord>(w << 8) : w);
    at += extended ? 3 : 2;
  }
  return words;
}

// The directives of the file's trailer: between "`SPOOL" and the next
// backquote ("" when the file has none).
std::string trailer_of(const std::string& file) {
  size_t at = file.find("`SPOOL");
  if (at == std::string::npos) return "";
  at += 6;
  return file.substr(at, file.find('`', at) - at);
}

// The key words of the slots in [from, to): no pauses, no waits.
std::vector<KeyWord> keys_in(const SpoolSlots& s, uint16_t from, uint16_t to) {
  std::vector<KeyWord> keys;
  for (uint16_t i = from; i < to; ++i) {
    if (slot_is_wait(s, i)) {
      ++i;
    } else if (!slot_is_pause(s.slot[i])) {
      keys.push_back(s.slot[i]);
    }
  }
  return keys;
}

// --- writing ----------------------------------------------------------------

struct WriteRow {
  const char* name;
  std::vector<std::string> words;    // after "M.DAT /S"
  std::vector<KeyWord> before;       // every key before OnTimeout:
  std::vector<KeyWord> on_timeout;   // the keys after it
};

void PrintTo(const WriteRow& r, std::ostream* os) { *os << joined(r.words, " "); }

class OnTimeoutWrite : public ::testing::TestWithParam<WriteRow> {
 protected:
  void SetUp() override { sim_reset(); }
};

std::vector<KeyWord> chars(const std::string& s) {
  std::vector<KeyWord> keys;
  for (char c : s) keys.push_back(static_cast<uint8_t>(c));
  return keys;
}

const WriteRow kWriteRows[] = {
    {"RightAfterTheWaitForsKey", {"WaitFor:\"Dir:\"", "a", "OnTimeout:", "Esc"}, chars("a"), {0x001B}},
    {"SeveralKeysEachSide", {"\"ab\"", "WaitFor:\"Q?\"", "\"cd\"", "Enter", "OnTimeout:", "Alt+X", "\"y\""},
     chars("abcd\r"), {0x2D00, 'y'}},
    {"UpperCase", {"WaitFor:\"x\"", "a", "ONTIMEOUT:", "b"}, chars("a"), chars("b")},
    {"LowerCase", {"WaitFor:\"x\"", "a", "ontimeout:", "b"}, chars("a"), chars("b")},
    {"BackquotesAmongThem", {"WaitFor:\"x\"", "a", "OnTimeout:", "`", "scan:60", "Esc"}, chars("a"),
     {0x0060, 0x6000, 0x001B}},
    {"AfterABackquoteKey", {"`", "WaitFor:\"x\"", "a", "OnTimeout:", "Esc"}, {0x0060, 'a'}, {0x001B}},
    {"PastKeyfeedsFifteen", {"\"abcdefghijklmnopq\"", "WaitFor:\"x\"", "r", "OnTimeout:", "Esc"},
     chars("abcdefghijklmnopqr"), {0x001B}},
    {"AfterPausesAndATimeout", {"Timeout:90", "WaitFor:\"x\"", "Wait:9", "a", "Wait:4", "b", "OnTimeout:", "Esc"},
     chars("ab"), {0x001B}},
    {"AfterTwoWaits", {"WaitFor:\"x\"", "a", "WaitFor:\"y\"", "b", "OnTimeout:", "Esc", "Enter"}, chars("ab"),
     {0x001B, 0x000D}},
    {"SwitchAmongThem", {"WaitFor:\"x\"", "a", "OnTimeout:", "/S", "Esc"}, chars("a"), {0x001B}},
};

// The file names the first OnTimeout key in its T directive, keeps it and
// the keys after it out of KEYFEED's part, and reads back with them as the
// OnTimeout keys; a script of the same words writes the same file.
TEST_P(OnTimeoutWrite, PutsTheKeysAfterItBehindATDirective) {
  const WriteRow& r = GetParam();
  ASSERT_EQ(run_keymacro("M.DAT /S " + joined(r.words, " ")), 0) << sim.stderr_bytes;
  EXPECT_EQ(sim.stderr_bytes, "");
  std::string file = sim_file_bytes("M.DAT");

  // The T directive: the number of the first OnTimeout key, once.
  std::string trailer = trailer_of(file);
  std::string directive = " T" + std::to_string(r.before.size() + 1);
  size_t at = trailer.find(directive);
  ASSERT_NE(at, std::string::npos) << trailer;
  at += directive.size();
  EXPECT_TRUE(at == trailer.size() || trailer[at] == ' ') << trailer;
  EXPECT_EQ(std::count(trailer.begin(), trailer.end(), 'T'), 1) << trailer;

  // KEYFEED's part: the keys before OnTimeout: up to the first backquote
  // key, none of the OnTimeout keys; KEYFEED loads its first 15.
  std::vector<KeyWord> keyfeed(r.before.begin(), std::find_if(r.before.begin(), r.before.end(), is_backquote));
  EXPECT_EQ(keyfeed_part(file), keyfeed);
  sim_reset();
  sim_add_file("M.DAT", file);
  ASSERT_EQ(run_keyfeed("M.DAT"), 0);
  std::vector<KeyWord> loaded = sim_waiting_keys();
  EXPECT_EQ(loaded, std::vector<KeyWord>(keyfeed.begin(), keyfeed.begin() + std::min<size_t>(15, keyfeed.size())));
  // (The rows' OnTimeout keys are none of the keys before.)
  for (KeyWord k : r.on_timeout) {
    ASSERT_EQ(std::find(r.before.begin(), r.before.end(), k), r.before.end()) << k;
    EXPECT_EQ(std::find(loaded.begin(), loaded.end(), k), loaded.end()) << k;
  }

  // KEYSPOOL's reading: every key, the OnTimeout keys from timeout_at on.
  static SpoolSlots read;
  ASSERT_EQ(spool_macro_read(view(file), read), kSpoolReadDone) << file;
  EXPECT_EQ(read.key_count, r.before.size() + r.on_timeout.size());
  EXPECT_EQ(read.timeout_keys, r.on_timeout.size());
  EXPECT_EQ(read.timeout_at, read.slot_count - r.on_timeout.size());
  EXPECT_EQ(keys_in(read, 0, read.timeout_at), r.before);
  EXPECT_EQ(keys_in(read, read.timeout_at, read.slot_count), r.on_timeout);

  // The same words from a script, one a line.
  sim_reset();
  sim_add_file(kScript, joined(r.words, kCrLf) + kCrLf);
  ASSERT_EQ(run_keymacro("M.DAT /S @" + std::string(kScript)), 0) << sim.stderr_bytes;
  EXPECT_EQ(sim_file_bytes("M.DAT"), file);
}

INSTANTIATE_TEST_SUITE_P(Rows, OnTimeoutWrite, ::testing::ValuesIn(kWriteRows),
                         [](const ::testing::TestParamInfo<WriteRow>& info) { return std::string(info.param.name); });

// --- the list's end -----------------------------------------------------------

// The slots KEYMACRO builds are the ones KEYSPOOL reads back from the file
// written of them, timeout_at and timeout_keys included; without
// OnTimeout: timeout_at is the end of the slots and timeout_keys 0.
TEST(OnTimeoutSlots, AreTheOnesTheFileReadsBackAs) {
  unpack_keymacro_texts();
  const struct {
    std::vector<std::string> words;
    uint16_t timeout_keys;
  } rows[] = {
      {{"a", "b"}, 0},
      {{"\"\""}, 0},
      {{"Wait:5", "a"}, 0},
      {{"WaitFor:\"x\"", "a"}, 0},
      {{"WaitFor:\"x\"", "a", "OnTimeout:", "b"}, 1},
      {{"Wait:3", "a", "WaitFor:\"x\"", "Wait:2", "b", "c", "OnTimeout:", "\"de\"", "`"}, 3},
  };
  static SpoolSlots slots, read;
  static KeyList list;
  static ByteBuffer<kSpoolFileMaxBytes + 1> file;
  for (const auto& row : rows) {
    SCOPED_TRACE(joined(row.words, " "));
    // What a list before it left behind is no part of this one.
    slots.timeout_at = slots.timeout_keys = 0xFFFF;
    key_list_reset(list, false, &slots);
    EXPECT_EQ(slots.timeout_at, 0);
    EXPECT_EQ(slots.timeout_keys, 0);
    for (const std::string& w : row.words) ASSERT_EQ(key_list_add(list, view(w)), nullptr) << w;
    ASSERT_EQ(key_list_end(list), nullptr);
    EXPECT_EQ(slots.timeout_keys, row.timeout_keys);
    EXPECT_EQ(slots.timeout_at, slots.slot_count - row.timeout_keys);
    file.reset();
    ASSERT_TRUE(spool_macro_text(slots, file.string));
    std::string bytes(reinterpret_cast<const char*>(file.string.data), file.string.length);
    if (slots.key_count == 0) continue;  // an empty file: no slots to read
    ASSERT_EQ(spool_macro_read(view(bytes), read), kSpoolReadDone) << bytes;
    EXPECT_EQ(std::vector<uint16_t>(read.slot, read.slot + read.slot_count),
              std::vector<uint16_t>(slots.slot, slots.slot + slots.slot_count));
    EXPECT_EQ(read.key_count, slots.key_count);
    EXPECT_EQ(read.wait_count, slots.wait_count);
    EXPECT_EQ(read.timeout_keys, slots.timeout_keys);
    if (row.timeout_keys != 0) {
      EXPECT_EQ(read.timeout_at, slots.timeout_at);
    }
  }
}

// 2,000 keys in all, the OnTimeout keys among them, and not one more.
TEST(OnTimeoutSlots, CountAmongTheTwoThousandKeys) {
  std::string before = "WaitFor:\"x\"\r\n\"" + std::string(1998, 'a') + "\"\r\nOnTimeout:\r\n";
  sim_reset();
  sim_add_file(kScript, before + "\"bc\"\r\n");
  ASSERT_EQ(run_keymacro("M.DAT /S @S.TXT"), 0) << sim.stderr_bytes;
  static SpoolSlots read;
  ASSERT_EQ(spool_macro_read(view(sim_file_bytes("M.DAT")), read), kSpoolReadDone);
  EXPECT_EQ(read.key_count, 2000);
  EXPECT_EQ(read.timeout_keys, 2);
  EXPECT_NE(trailer_of(sim_file_bytes("M.DAT")).find(" T1999"), std::string::npos);
  sim_reset();
  sim_add_file(kScript, before + "\"bcd\"\r\n");
  EXPECT_EQ(run_keymacro("M.DAT /S @S.TXT"), 1);
  EXPECT_EQ(sim.stderr_bytes, "S.TXT line 4: \"bcd\": more than 2000 keys\r\n");
  EXPECT_FALSE(sim_has_file("M.DAT"));
}

// --- refusals -------------------------------------------------------------------

struct RefusalRow {
  const char* name;
  bool spool;                       // "/S" after the file name
  std::vector<std::string> words;   // the keys' words
  size_t refused;                   // the word the message names
  const char* reason;
};

void PrintTo(const RefusalRow& r, std::ostream* os) { *os << joined(r.words, " "); }

const char kNeedsWaitFor[] = "needs a WaitFor before it";
const char kKeysOnly[] = "only keys after OnTimeout:";
const char kNeedsKey[] = "needs a key after it";
const char kUnknown[] = "unknown key, see KEYMACRO ?";
const char kTicks[] = "N is 1 to 65025 ticks or ms, 3571s or 59m";

const RefusalRow kRefusalRows[] = {
    {"WithoutS", false, {"a", "OnTimeout:", "Esc"}, 1, "only in a spool macro: KEYMACRO FILE /S ..."},
    {"NoWaitFor", true, {"a", "OnTimeout:", "Esc"}, 1, kNeedsWaitFor},
    {"FirstWord", true, {"OnTimeout:", "Esc"}, 0, kNeedsWaitFor},
    {"ATimeoutIsNoWaitFor", true, {"Timeout:9", "a", "OnTimeout:", "Esc"}, 2, kNeedsWaitFor},
    {"APauseIsNoWaitFor", true, {"Wait:9", "a", "OnTimeout:", "Esc"}, 2, kNeedsWaitFor},
    {"RightAfterTheWaitFor", true, {"WaitFor:\"x\"", "OnTimeout:", "Esc"}, 1, kNeedsKey},
    {"RightAfterAWait", true, {"WaitFor:\"x\"", "a", "Wait:5", "OnTimeout:", "Esc"}, 3, kNeedsKey},
    {"ASecondOne", true, {"WaitFor:\"x\"", "a", "OnTimeout:", "Esc", "OnTimeout:", "b"}, 4, kKeysOnly},
    {"TwoInARow", true, {"WaitFor:\"x\"", "a", "OnTimeout:", "OnTimeout:", "b"}, 3, kKeysOnly},
    {"AWaitForAfterIt", true, {"WaitFor:\"x\"", "a", "OnTimeout:", "Esc", "WaitFor:\"y\"", "b"}, 4, kKeysOnly},
    {"ATimeoutAfterIt", true, {"WaitFor:\"x\"", "a", "OnTimeout:", "Esc", "Timeout:9", "b"}, 4, kKeysOnly},
    {"AWaitAfterIt", true, {"WaitFor:\"x\"", "a", "OnTimeout:", "Esc", "Wait:5", "b"}, 4, kKeysOnly},
    {"AWaitRightAfterIt", true, {"WaitFor:\"x\"", "a", "OnTimeout:", "Wait:5", "Esc"}, 3, kKeysOnly},
    {"TheLastWord", true, {"WaitFor:\"x\"", "a", "OnTimeout:"}, 2, kNeedsKey},
    {"AnEmptyTextAfterIt", true, {"WaitFor:\"x\"", "a", "OnTimeout:", "\"\""}, 3, kNeedsKey},
    {"OnlyTheSwitchAfterIt", true, {"WaitFor:\"x\"", "a", "OnTimeout:", "/S"}, 3, kNeedsKey},
    {"AKeyAfterTheColon", true, {"WaitFor:\"x\"", "a", "OnTimeout:Esc"}, 2, kUnknown},
    {"NoColon", true, {"WaitFor:\"x\"", "a", "OnTimeout", "Esc"}, 2, kUnknown},
    {"TwoColons", true, {"WaitFor:\"x\"", "a", "OnTimeout::", "Esc"}, 2, kUnknown},
    // The other words with nothing after their colon are refused for it.
    {"WaitAlone", true, {"a", "Wait:", "b"}, 1, kTicks},
    {"WaitForAlone", true, {"a", "WaitFor:", "b"}, 1, "WaitFor:\"TEXT\" takes 1 to 80 characters, no backquote"},
    {"TimeoutAlone", true, {"a", "timeout:", "b"}, 1, kTicks},
};

class OnTimeoutRefusal : public ::testing::TestWithParam<RefusalRow> {
 protected:
  void SetUp() override { sim_reset(); }
  // One line naming the word, exit code 1, and the disk as it was.
  void expect_refused(const std::string& tail, const std::string& message) {
    sim.stdout_bytes.clear();
    sim.stderr_bytes.clear();
    sim_add_file("M.DAT", "old`");
    const auto before = sim.files;
    EXPECT_EQ(run_keymacro(tail), 1) << tail;
    EXPECT_EQ(sim.stderr_bytes, message + kCrLf) << tail;
    EXPECT_EQ(sim.stdout_bytes, "");
    EXPECT_EQ(sim.files.size(), before.size());
    EXPECT_EQ(sim_file_bytes("M.DAT"), "old`");
  }
};

TEST_P(OnTimeoutRefusal, NamesTheWordAndTouchesNoFile) {
  const RefusalRow& r = GetParam();
  std::string head = r.spool ? "M.DAT /S " : "M.DAT ";
  expect_refused(head + joined(r.words, " "), r.words[r.refused] + ": " + r.reason);
  // From a script of one word a line, the message names its line and the word.
  sim_add_file(kScript, joined(r.words, kCrLf) + kCrLf);
  expect_refused(head + "@" + kScript,
                 std::string(kScript) + " line " + std::to_string(r.refused + 1) + ": " + r.words[r.refused] + ": " + r.reason);
}

INSTANTIATE_TEST_SUITE_P(Rows, OnTimeoutRefusal, ::testing::ValuesIn(kRefusalRows),
                         [](const ::testing::TestParamInfo<RefusalRow>& info) { return std::string(info.param.name); });

// --- the listing ----------------------------------------------------------------

struct ListingRow {
  const char* name;
  std::string words;  // after "M.DAT /S", for the file listed
  std::string part;   // the listing from KEYFEED's count on
};

void PrintTo(const ListingRow& r, std::ostream* os) { *os << r.words; }

class OnTimeoutListing : public ::testing::TestWithParam<ListingRow> {};

TEST_P(OnTimeoutListing, ShowsTheWordBeforeTheKeysAfterIt) {
  const ListingRow& r = GetParam();
  sim_reset();
  ASSERT_EQ(run_keymacro("M.DAT /S " + r.words), 0) << sim.stderr_bytes;
  sim.stdout_bytes.clear();
  ASSERT_EQ(run_keymacro("M.DAT"), 0);
  const std::string& out = sim.stdout_bytes;
  size_t at = out.find(r.part.substr(0, r.part.find(kCrLf)));
  ASSERT_NE(at, std::string::npos) << out;
  EXPECT_EQ(out.substr(at), r.part);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, OnTimeoutListing,
    ::testing::Values(
        ListingRow{"RightAfterTheWaitForsKey", "WaitFor:\"Dir:\" a OnTimeout: Esc",
                   "1 key\r\nKEYFEED stops at byte 3: KEYSPOOL's part follows\r\nKEYSPOOL plays, from key 1 on:\r\n"
                   "    WaitFor:\"Dir:\"\r\n 1  a           0061h\r\n    OnTimeout:\r\n 2  Esc         001Bh\r\n"
                   "2 keys for KEYSPOOL\r\n"},
        ListingRow{"AfterKeyfeedsKeysAndATimeout", "\"ab\" Timeout:90 WaitFor:\"Q\" c OnTimeout: Alt+X \"y\"",
                   "3 keys\r\nKEYFEED stops at byte 7: KEYSPOOL's part follows\r\nKEYSPOOL plays, from key 3 on:\r\n"
                   "    Timeout:90\r\n    WaitFor:\"Q\"\r\n 3  c           0063h\r\n    OnTimeout:\r\n"
                   " 4  Alt+X       2D00h\r\n 5  y           0079h\r\n5 keys for KEYSPOOL\r\n"},
        ListingRow{"ABackquoteAmongThem", "WaitFor:\"x\" a OnTimeout: ` Esc",
                   "KEYSPOOL plays, from key 1 on:\r\n    WaitFor:\"x\"\r\n 1  a           0061h\r\n    OnTimeout:\r\n"
                   " 2  `           0060h\r\n 3  Esc         001Bh\r\n3 keys for KEYSPOOL\r\n"}),
    [](const ::testing::TestParamInfo<ListingRow>& info) { return std::string(info.param.name); });

// A T directive the format does not allow (no wait before it) makes the
// listing say that KEYSPOOL refuses the file.
TEST(OnTimeoutListingOfAHandMadeFile, SaysKeyspoolRefusesATDirectiveWithoutAWait) {
  sim_reset();
  sim_add_file("M.DAT", "a``SPOOL T2`b`");
  ASSERT_EQ(run_keymacro("M.DAT"), 0);
  EXPECT_NE(sim.stdout_bytes.find("KEYSPOOL refuses it: a damaged SPOOL trailer\r\n"), std::string::npos)
      << sim.stdout_bytes;
  EXPECT_EQ(sim.stdout_bytes.find("OnTimeout:"), std::string::npos);
}

// The usage names the word in a line of its own.
TEST(OnTimeoutUsage, NamesTheWordInOneLine) {
  sim_reset();
  ASSERT_EQ(run_keymacro("?"), 0);
  const std::string& out = sim.stdout_bytes;
  size_t at = out.find("OnTimeout: KEY...");
  ASSERT_NE(at, std::string::npos) << out;
  EXPECT_EQ(out.find("OnTimeout", at + 1), std::string::npos);
}

}  // namespace
