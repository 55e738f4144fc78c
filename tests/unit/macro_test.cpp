// The field splitter and the macro text, both directions.
#include <random>

#include "macro/macro_text.h"
#include "tests/unit/bench.h"
#include "tests/unit/field_splitter.h"

namespace {

// Checks how macro text is cut into fields at the backquote, how those fields join into a key
// string, and how a key code becomes macro text. The splitter takes a position by reference,
// counted from 1, and moves it past the field, so a caller loops with the same variable until a
// field comes back empty. That loop is also the yardstick for macro_to_key_string on random texts.
// A view only points into its string, so the string must outlive it.
ByteView view(const std::string& s) {
  return ByteView{reinterpret_cast<const uint8_t*>(s.data()), static_cast<uint16_t>(s.size())};
}

// Both positions count bytes from 1. In AB`CD the field taken from 1 is AB, the backquote is byte
// 3, and the position moves to 4, the C.
struct SplitCase {
  std::string text;
  std::string delimiters;
  int16_t position_in;
  std::string field;
  int16_t position_out;
};

TEST(FieldSplitterTest, TakesTheNextFieldAndMovesThePosition) {
  const std::string abcd = bytes({0x41, 0x42, 0x60, 0x43, 0x44});
  const std::string tick = "`";
  // A position below 1 counts as 1, and one past the end gives an empty field and stays put, as 9
  // does in the five bytes of AB`CD. A last field with no delimiter after it leaves the position
  // at the length plus one: CD from 4 gives 6. Starting on a delimiter gives an empty field but
  // still steps over it, from 3 to 4.
  const SplitCase cases[] = {
      {abcd, tick, 1, "AB", 4},
      {abcd, tick, 4, "CD", 6},
      {abcd, tick, 6, "", 6},
      {abcd, tick, 9, "", 9},
      {abcd, tick, 0, "AB", 4},
      {abcd, tick, -3, "AB", 4},
      {abcd, tick, 3, "", 4},
      {"", tick, 1, "", 1},
      {"``", tick, 1, "", 2},
      {"``", tick, 2, "", 3},
      {bytes({0x20, 0x20, 0x41, 0x42, 0x60}), tick, 1, "  AB", 6},
      {bytes({0x00, 0x3B, 0x60}), tick, 1, bytes({0x00, 0x3B}), 4},
      {bytes({0x00, 0x20, 0x60}), tick, 1, bytes({0x00, 0x20}), 4},
      {bytes({0x09, 0x00, 0x60, 0x78}), tick, 1, bytes({0x09, 0x00}), 4},
      {bytes({0x20, 0x60, 0x42}), tick, 1, " ", 3},
      {bytes({0x00, 0x60, 0x60}), tick, 1, bytes({0x00}), 3},
      {bytes({0x00, 0x60, 0x60}), tick, 3, "", 4},
      {bytes({0x41, 0x60, 0x20}), tick, 3, " ", 4},
      {bytes({0x41, 0x60, 0x00}), tick, 3, bytes({0x00}), 4},
      {"  ", tick, 1, "  ", 3},
      {"a b`c", tick, 1, "a b", 5},
      {"AB", tick, 2, "B", 3},
      {"AB", tick, 3, "", 3},
      {"AB", "", 1, "AB", 3},
      {"A B`C", " ", 1, "A", 3},
      {"  A B", " ", 1, "  A", 5},
      {"A;B,C", ",;", 1, "A", 3},
      {"A;B,C", ",;", 3, "B", 5},
  };
  for (const SplitCase& c : cases) {
    int16_t position = c.position_in;
    Field field = split_next_field(position, view(c.text), view(c.delimiters));
    // substr throws when its start lies beyond the end of the string, so a field that starts past
    // the text is held to the text's size and compares as empty.
    std::string got = c.text.substr(static_cast<size_t>(field.start - 1) < c.text.size()
                                        ? static_cast<size_t>(field.start - 1)
                                        : c.text.size(),
                                    static_cast<size_t>(field.length));
    EXPECT_EQ(got, c.field) << "text " << ::testing::PrintToString(c.text) << " at " << c.position_in;
    EXPECT_EQ(position, c.position_out) << "text " << ::testing::PrintToString(c.text) << " at "
                                        << c.position_in;
  }
}

TEST(FieldSplitterTest, LoopUntilAnEmptyFieldEndsAndNeverReadsPastTheText) {
  // The text sits at the end of a guarded buffer: a read past it would see
  // the backquote guard and end the field one byte late.
  const std::string buffer = bytes({0x41, 0x60, 0x20, 0x60});
  ByteView text_only = {reinterpret_cast<const uint8_t*>(buffer.data()), 3};
  int16_t position = 1;
  std::vector<int> lengths;
  // Ten rounds bound the loop, so a splitter that stopped advancing would fail the checks below
  // instead of hanging the test.
  for (int guard = 0; guard < 10; ++guard) {
    Field field = split_next_field(position, text_only, view("`"));
    lengths.push_back(field.length);
    if (field.length == 0) break;
  }
  // The A at 1 moves the position to 3, the blank at 3 ends with the view and moves it to 4, and
  // the third call finds nothing and stays there.
  EXPECT_EQ(lengths, (std::vector<int>{1, 1, 0}));
  EXPECT_EQ(position, 4);
}

std::string key_string_of(const std::string& macro) {
  uint8_t storage[256];
  ByteString key_string = {storage, 0, sizeof storage};
  macro_to_key_string(view(macro), key_string);
  // The length is passed because key strings hold zero bytes, at which a plain C string would end.
  return std::string(reinterpret_cast<const char*>(storage), key_string.length);
}

TEST(MacroTextTest, ReadingJoinsFieldsUpToTheFirstEmptyOne) {
  const struct {
    std::string macro;
    std::string key_string;
  } cases[] = {
      {"", ""},
      {bytes({0x64, 0x60, 0x69, 0x60, 0x72, 0x60, 0x0D, 0x60, 0x00, 0x3B, 0x60}),
       bytes({0x64, 0x69, 0x72, 0x0D, 0x00, 0x3B})},
      {bytes({0x61, 0x60, 0x62, 0x60}), "ab"},
      {bytes({0x00, 0x3B, 0x60}), bytes({0x00, 0x3B})},
      {bytes({0x61, 0x60, 0x60, 0x62, 0x60}), "a"},
      {bytes({0x61, 0x60, 0x62}), "ab"},
      {bytes({0x00, 0x20, 0x60}), bytes({0x00, 0x20})},
      {bytes({0x00, 0x09, 0x60}), bytes({0x00, 0x09})},
      {bytes({0x00, 0x00, 0x60}), bytes({0x00, 0x00})},
      {bytes({0x61, 0x60, 0x60, 0x60, 0x62, 0x60}), "a"},
      {bytes({0x61, 0x60, 0x00, 0x60, 0x60, 0x62, 0x60}), bytes({0x61, 0x00})},
      {bytes({0x61, 0x62, 0x60, 0x63, 0x64, 0x60}), "abcd"},
      {"ab", "ab"},
      {bytes({0x60, 0x61, 0x60}), ""},
      {bytes({0x61, 0x60, 0x20}), "a "},
      {bytes({0x61, 0x60, 0x00, 0x20, 0x60, 0x62, 0x60}), bytes({0x61, 0x00, 0x20, 0x62})},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(key_string_of(c.macro), c.key_string) << ::testing::PrintToString(c.macro);
    // Built over the macro text itself, as KEYFEED builds it: the same key string.
    std::string storage = c.macro;
    // Length and capacity are both the macro's size, which is enough because reading only drops
    // bytes. The output overwrites the text being read, so no byte may be written over before it
    // has been read.
    ByteString in_place = {reinterpret_cast<uint8_t*>(&storage[0]), static_cast<uint16_t>(storage.size()),
                           static_cast<uint16_t>(storage.size())};
    macro_to_key_string(view_of(in_place), in_place);
    EXPECT_EQ(storage.substr(0, in_place.length), c.key_string) << ::testing::PrintToString(c.macro);
  }
}

// Whatever the text, the key string is what the splitter's fields give.
TEST(MacroTextTest, ReadingAgreesWithTheFieldSplitter) {
  // The fixed seed gives the same macros on every run, so a failure can be repeated.
  std::mt19937 random(19);
  // The backquote fills two of the seven places, so empty fields, which end the reading, turn up
  // often.
  const uint8_t alphabet[] = {0x60, 0x60, 0x00, 0x20, 0x09, 0x41, 0x3B};
  for (int round = 0; round < 2000; ++round) {
    std::string macro;
    for (int n = static_cast<int>(random() % 12); n > 0; --n) macro += static_cast<char>(alphabet[random() % 7]);
    std::string expected;
    int16_t position = 1;
    for (;;) {
      Field field = split_next_field(position, view(macro), view("`"));
      if (field.length == 0) break;
      expected += macro.substr(static_cast<size_t>(field.start - 1), static_cast<size_t>(field.length));
    }
    EXPECT_EQ(key_string_of(macro), expected) << ::testing::PrintToString(macro);
  }
}

// A code above zero gives its byte and a backquote. Zero or below gives 00h, the code without its
// sign and a backquote, so -59 becomes 00 3B 60. Code 96 is written like other plain codes, as 60
// 60; keeping it out of a recording is the caller's task.
TEST(MacroTextTest, EachKeyCodeAppendsItsEntry) {
  const struct {
    KeyCode key;
    std::string entry;
  } cases[] = {
      {100, bytes({0x64, 0x60})}, {13, bytes({0x0D, 0x60})},   {255, bytes({0xFF, 0x60})},
      {96, bytes({0x60, 0x60})},  {-59, bytes({0x00, 0x3B, 0x60})}, {0, bytes({0x00, 0x00, 0x60})},
      {-96, bytes({0x00, 0x60, 0x60})}, {-126, bytes({0x00, 0x7E, 0x60})},
      {-255, bytes({0x00, 0xFF, 0x60})},
      // The boundary between plain and extended keys: Ctrl+A is plain.
      {1, bytes({0x01, 0x60})}, {-1, bytes({0x00, 0x01, 0x60})},
  };
  for (const auto& c : cases) {
    uint8_t storage[8];
    ByteString macro = {storage, 0, sizeof storage};
    append_key_entry(macro, c.key);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(storage), macro.length), c.entry) << c.key;
  }
}

TEST(MacroTextTest, FifteenExtendedKeysFillTheRecordedMaximumAndNoMore) {
  uint8_t storage[kRecordedMacroMaxBytes + 1];
  // A marker one byte past the capacity shows whether an append writes beyond it.
  storage[kRecordedMacroMaxBytes] = 0xAA;
  ByteString macro = {storage, 0, kRecordedMacroMaxBytes};
  // Fifteen entries of three bytes make 45. The sixteenth finds no room and must leave the length
  // as it is.
  for (int i = 0; i < 16; ++i) append_key_entry(macro, -0x3B);
  EXPECT_EQ(macro.length, 45);
  EXPECT_EQ(storage[kRecordedMacroMaxBytes], 0xAA);
}

}  // namespace
