// The page packer (tools/pack_pages) and the programs' unpacker: every help
// page as the build packs it, the packed format item by item, the choice of
// pairs, and the reading of page files.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "common/packed_text.h"
#include "generated/keyfeed_texts.h"
#include "generated/keymacro_texts.h"
#include "generated/keytaper_texts.h"
#include "tools/pack_pages/page_packer.h"

namespace {

// The buffer is sized for the worst case. A copy turns two packed bytes into at most
// kPackedCopyMaxBytes, which is more text per packed byte than a literal (1) or a pair (2) gives.
// The unpacker returns one past the last byte written, and that pointer gives the length.
std::string unpacked(const std::vector<uint8_t>& packed, const std::vector<uint8_t>& pairs) {
  std::vector<uint8_t> out(packed.size() * kPackedCopyMaxBytes / 2 + 1);
  uint8_t* end = unpack_text(packed.data(), pairs.data(), out.data());
  return std::string(reinterpret_cast<char*>(out.data()), static_cast<size_t>(end - out.data()));
}

// The generated stream comes as a bare pointer, so its length is found by walking the items up to
// the end byte, which is kept in the result.
std::vector<uint8_t> packed_bytes(const uint8_t* packed) {
  std::vector<uint8_t> bytes;
  size_t i = 0;
  for (; packed[i] != kPackedTextEnd; ++i) {
    bytes.push_back(packed[i]);
    // The second byte of a copy is taken without a test, because it may itself be 00h: a distance
    // of 100h packs as 81h 00h for a length of 3. Testing it would end the walk in the middle of a
    // copy.
    if (packed[i] & kPackedCopyFlag) bytes.push_back(packed[++i]);
  }
  bytes.push_back(kPackedTextEnd);
  return bytes;
}

// One item of a packed text, read by the documented format alone.
struct Item {
  enum Kind { kLiteral, kPair, kCopy } kind;
  unsigned value;     // the byte, the pair's code, or the copy's length
  unsigned distance;  // of a copy
  // Counts the text bytes the item unpacks to, not the packed bytes it takes.
  unsigned length() const { return kind == kLiteral ? 1 : kind == kPair ? 2 : value; }
};

// Stops at the end byte. It reads the byte after a copy's first byte unchecked, so the input must
// not break off inside a copy.
std::vector<Item> items_of(const std::vector<uint8_t>& packed) {
  std::vector<Item> items;
  for (size_t i = 0; i < packed.size() && packed[i] != kPackedTextEnd; ++i) {
    // The loop condition has already stopped at 00h, so what gets here is a pair code from 01h to
    // 1Fh.
    if (packed[i] < 0x20) {
      items.push_back({Item::kPair, packed[i], 0});
    } else if (packed[i] < 0x80) {
      items.push_back({Item::kLiteral, packed[i], 0});
    } else {
      // High byte first: bit 15 marks a copy, bits 14 to 11 hold the length less 3, and bits 10 to
      // 0 the distance. For example, 88h 03h is the word 8803h, a length of 1 + 3 = 4 from 3 bytes
      // back.
      unsigned word = packed[i] << 8 | packed[i + 1];
      ++i;
      items.push_back({Item::kCopy, (word >> 11 & 0x0F) + 3, word & 0x07FF});
    }
  }
  return items;
}

std::vector<uint8_t> bytes_of(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

// Ties what a text is made from to the place its header claims for it, so that the two can be
// checked against each other.
struct BuiltText {
  PageSource source;
  TextSpan span;
};

// A program's texts as its generated header holds them: its pair table, its
// packed stream and each text with what it is made of.
struct BuiltProgram {
  const char* name;
  std::vector<uint8_t> pairs;
  const uint8_t* stream;
  // The length of the stream once unpacked, not of the packed bytes that stream points to.
  uint16_t stream_bytes;
  std::vector<BuiltText> texts;
};

// These two macros are handed to a header's list macro, which calls one for a page and the other
// for a literal text. The name is used twice, as a string for messages and as the TextSpan
// constant itself. The trailing comma turns the list into initializers.
#define BUILT_PAGE(name, ...) BuiltText{PageSource{#name, {__VA_ARGS__}}, name},
// The length comes from sizeof, less the terminator, so a 00h inside the literal is kept; building
// the string from the pointer alone would cut it there.
#define BUILT_TEXT(name, literal) BuiltText{PageSource::literal_text(#name, std::string(literal, sizeof literal - 1)), name},
// The table must be a true array here, since sizeof on a pointer would give the pointer's size.
#define PAIRS_OF(table) std::vector<uint8_t>(table, table + sizeof table)
const BuiltProgram kBuiltPrograms[] = {
    {"KEYFEED", PAIRS_OF(GENERATED_KEYFEED_TEXTS_H_PAIRS), GENERATED_KEYFEED_TEXTS_H_STREAM, kKeyfeedTextStreamBytes,
     {GENERATED_KEYFEED_TEXTS_H_LIST(BUILT_PAGE, BUILT_TEXT)}},
    {"KEYTAPER", PAIRS_OF(GENERATED_KEYTAPER_TEXTS_H_PAIRS), GENERATED_KEYTAPER_TEXTS_H_STREAM,
     kKeytaperTextStreamBytes, {GENERATED_KEYTAPER_TEXTS_H_LIST(BUILT_PAGE, BUILT_TEXT)}},
    {"KEYMACRO", PAIRS_OF(GENERATED_KEYMACRO_TEXTS_H_PAIRS), GENERATED_KEYMACRO_TEXTS_H_STREAM,
     kKeymacroTextStreamBytes, {GENERATED_KEYMACRO_TEXTS_H_LIST(BUILT_PAGE, BUILT_TEXT)}},
};
#undef PAIRS_OF
#undef BUILT_TEXT
#undef BUILT_PAGE

// What the programs carry is the packed form of their texts, one after the
// other, and it unpacks, with the programs' own unpacker, to exactly those
// texts, each at its span.
TEST(PagePackerTest, EveryTextOfEveryProgramRoundTrips) {
  for (const BuiltProgram& program : kBuiltPrograms) {
    SCOPED_TRACE(program.name);
    std::string stream;
    size_t pages = 0;
    for (const BuiltText& built : program.texts) {
      SCOPED_TRACE(built.source.name);
      std::string text;
      std::string error;
      // The text is made again from its source, so a header that no longer matches the source
      // shows up below as a wrong span or wrong packed bytes. A failed read ends the test, because
      // the spans after it would be compared with a stream that lacks this text.
      ASSERT_TRUE(read_page_text(built.source, SOURCE_DIR, text, error)) << error;
      if (!built.source.is_literal) {
        ++pages;
        EXPECT_GT(text.size(), 300u);
        EXPECT_LE(text.size(), kPackedPageMaxBytes);
        EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
      }
      // Must run before the text is appended, while the stream's size is still the offset at which
      // this text begins.
      EXPECT_EQ(built.span.at, stream.size());
      EXPECT_EQ(built.span.length, text.size());
      stream += text;
    }
    // Together with the next check, this requires at least one page and at least one literal text
    // in the program, so neither kind goes untested.
    EXPECT_GE(pages, 1u);
    EXPECT_GT(program.texts.size(), pages);
    EXPECT_EQ(program.stream_bytes, stream.size());
    // The whole stream is packed as a single text, and the result must equal the generated table
    // and bytes exactly. This holds only while the packer gives the same output for the same
    // input.
    PackedTexts packed = pack_texts({stream});
    EXPECT_EQ(program.pairs, packed.pairs);
    // Two bytes for each code from 1 to kPackedPairLast. Code 1 is the first pair, as 00h is taken
    // by the end byte.
    EXPECT_LE(program.pairs.size(), 2u * kPackedPairLast);
    EXPECT_EQ(std::string(program.pairs.begin(), program.pairs.begin() + 2), "\r\n");
    std::vector<uint8_t> in_program = packed_bytes(program.stream);
    EXPECT_EQ(in_program, packed.texts[0]);
    EXPECT_EQ(unpacked(in_program, program.pairs), stream);
    // The pair table counts towards the packed size: a stream of 10,000 bytes has to come to less
    // than 7,000 with its table.
    EXPECT_LT(in_program.size() + program.pairs.size(), stream.size() * 7 / 10);
  }
}

// Packed texts written by hand from the format, so that a packer and an
// unpacker that agree on a wrong layout still fail here.
TEST(PagePackerTest, UnpackerFollowsTheDocumentedFormat) {
  // 2,047 bytes, the largest distance that 11 bits hold. The copy 87h FFh has length bits of 0, so
  // it takes 3 bytes from 2,047 back, which are the first three of the text.
  std::string far_text;
  for (int i = 0; i < 0x7FF; ++i) far_text += static_cast<char>('A' + i % 26);
  std::vector<uint8_t> far_packed(far_text.begin(), far_text.end());
  far_packed.insert(far_packed.end(), {0x87, 0xFF, kPackedTextEnd});
  // 31 pairs: CR LF, then "aA", "bB", ... up to "~^".
  std::vector<uint8_t> pairs = {'\r', '\n'};
  for (int code = 2; code <= 0x1F; ++code) {
    pairs.push_back(static_cast<uint8_t>('a' + code - 2));
    pairs.push_back(static_cast<uint8_t>('A' + code - 2));
  }
  // Distances count unpacked bytes, not packed ones. In "copy over a pair", 80h 04h goes 4 bytes
  // back over just two packed codes, and its 3 bytes end between the CR and the LF of a pair.
  const struct {
    const char* what;
    std::vector<uint8_t> packed;
    std::string text;
  } cases[] = {
      {"nothing", {0x00}, ""},
      {"literals", {'a', ' ', 0x7F, '~', 0x00}, "a \x7F~"},
      {"first and last pair", {0x01, 0x1F, 0x02, 0x00}, "\r\n~^aA"},
      {"shortest copy of the last byte", {'x', 0x80, 0x01, 0x00}, "xxxx"},
      {"longest copy, overlapping itself", {'a', 'b', 0xF8, 0x02, 0x00}, "abababababababababab"},
      {"copy then literals", {'a', 'b', 'c', 0x88, 0x03, '!', 0x00}, "abcabca!"},
      {"copy over a pair", {0x03, 0x01, 0x80, 0x04, 0x00}, "bB\r\nbB\r"},
      {"farthest copy", far_packed, far_text + far_text.substr(0, 3)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(unpacked(c.packed, pairs), c.text);
  }
}

// Random lines of printable bytes, each ended by CR LF.
std::string random_text(unsigned seed, size_t length, int alphabet) {
  std::mt19937 generator(seed);
  std::uniform_int_distribution<int> pick(0, alphabet - 1);
  std::uniform_int_distribution<int> line(0, 70);
  std::string s;
  // The result has the asked length or one byte more. With 3 bytes to go, a CR LF leaves 1, and
  // the closing CR LF then passes the length by 1.
  while (s.size() + 2 < length) {
    if (line(generator) == 0)
      s += "\r\n";
    else
      s += static_cast<char>(0x20 + pick(generator));
  }
  return s + "\r\n";
}

// Drops the pair table, so it suits tests that look at literals and copies but not ones that need
// to know what a pair code stands for.
std::vector<uint8_t> packed_alone(const std::string& text) { return pack_texts({text}).texts[0]; }

std::string repeated(const std::string& s, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += s;
  return out;
}

// Texts of every shape come back whole with their pair table, each text no
// longer than itself plus the end byte, every item within the format.
TEST(PagePackerTest, TextsOfEveryShapeRoundTrip) {
  std::string every_byte;
  for (int b = 0x20; b <= 0x7F; ++b) every_byte += static_cast<char>(b);
  const struct {
    const char* what;
    std::vector<std::string> texts;
  } cases[] = {
      {"empty", {""}},
      {"one byte", {"x"}},
      {"two repeats, too short to copy", {"abab"}},
      {"every byte 20h-7Fh and a line end", {every_byte + "\r\n" + every_byte}},
      {"a page of blanks", {std::string(kPackedPageMaxBytes, ' ')}},
      {"line ends only", {repeated("\r\n", 500)}},
      {"random over 4 letters", {random_text(1, 2048, 4)}},
      {"random over 40 letters", {random_text(2, 2048, 40)}},
      {"random over 96 letters", {random_text(3, 700, 96)}},
      {"three texts, one table", {random_text(4, 900, 26), random_text(5, 1500, 26), ""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PackedTexts packed = pack_texts(c.texts);
    // Must hold before the loop, which uses the index of each input text for the packed texts too.
    ASSERT_EQ(packed.texts.size(), c.texts.size());
    EXPECT_EQ(packed.pairs.size() % 2, 0u);
    EXPECT_LE(packed.pairs.size(), 2u * kPackedPairLast);
    for (size_t t = 0; t < c.texts.size(); ++t) {
      const std::vector<uint8_t>& text = packed.texts[t];
      EXPECT_EQ(unpacked(text, packed.pairs), c.texts[t]);
      // No item takes more bytes than it makes: a literal is 1 for 1, a pair 1 for 2, and a copy 2
      // for at least 3. Only the end byte is added.
      EXPECT_LE(text.size(), c.texts[t].size() + 1);
      EXPECT_EQ(text.back(), kPackedTextEnd);
      // The number of text bytes made before the current item. A copy may reach back no further
      // than this, so the first item of a text can't be a copy.
      size_t at = 0;
      for (const Item& item : items_of(text)) {
        if (item.kind == Item::kCopy) {
          EXPECT_GE(item.distance, 1u);
          EXPECT_LE(item.distance, at);
        }
        if (item.kind == Item::kPair) {
          // Code n uses table bytes 2n - 2 and 2n - 1, so the table needs at least 2n bytes.
          EXPECT_LE(2u * item.value, packed.pairs.size());
        }
        at += item.length();
      }
      EXPECT_EQ(at, c.texts[t].size());
    }
  }
}

// The packer takes every copy the format can express, and no other.
TEST(PagePackerTest, CopiesReachExactlyAsFarAsTheFormatAllows) {
  // With 3 bytes of "abc" and 2,044 of filler, the second "abc" starts exactly 2,047 bytes after
  // the first.
  std::string filler(0x7FF - 3, 'z');
  std::vector<Item> within = items_of(packed_alone("abc" + filler + "abc"));
  ASSERT_FALSE(within.empty());
  EXPECT_EQ(within.back().kind, Item::kCopy);
  EXPECT_EQ(within.back().distance, 0x7FFu);
  EXPECT_EQ(within.back().value, 3u);

  // One more filler byte makes the distance 2,048, which 11 bits can't hold, so the last three
  // bytes have to stay literals.
  std::vector<Item> beyond = items_of(packed_alone("abc" + filler + "z" + "abc"));
  // Guards the loop below, where size() - 3 would wrap round on a shorter list.
  ASSERT_GE(beyond.size(), 3u);
  for (size_t i = beyond.size() - 3; i < beyond.size(); ++i) EXPECT_EQ(beyond[i].kind, Item::kLiteral);

  // 2,048 blanks: one literal, then the fewest copies that make 2,047.
  std::vector<Item> blanks = items_of(packed_alone(std::string(2048, ' ')));
  // A copy makes at most 18 bytes: 113 of them give 2,034, and one more is needed for the last 13.
  ASSERT_EQ(blanks.size(), 1u + 114u);
  EXPECT_EQ(blanks[0].kind, Item::kLiteral);
  unsigned copied = 0;
  for (size_t i = 1; i < blanks.size(); ++i) {
    EXPECT_EQ(blanks[i].kind, Item::kCopy);
    EXPECT_EQ(blanks[i].distance, 1u);
    copied += blanks[i].value;
  }
  EXPECT_EQ(copied, 2047u);
}

// A pair goes in the table once the packing holds it three times as
// literals, counted over all texts of the table; CR LF always comes first.
TEST(PagePackerTest, PairsAreTakenWhenTheyPayForTheirTableBytes) {
  // A pair costs 2 table bytes and saves 1 byte at each use, so two uses only break even and the
  // third gains a byte. Codes follow the order of the table, so in the last case CR LF is 01h and
  // "ab" 02h.
  const struct {
    const char* what;
    std::vector<std::string> texts;
    std::string pairs;
    std::vector<std::vector<uint8_t>> packed;
  } cases[] = {
      {"twice is not enough", {"ab", "ab"}, "", {{'a', 'b', 0x00}, {'a', 'b', 0x00}}},
      {"three times over three texts", {"ab", "ab", "ab"}, "ab", {{0x01, 0x00}, {0x01, 0x00}, {0x01, 0x00}}},
      {"a line end, even once", {"x\r\n"}, "\r\n", {{'x', 0x01, 0x00}}},
      {"line end first, then the pair", {"ab\r\n", "ab", "ab"}, "\r\nab", {{0x02, 0x01, 0x00}, {0x02, 0x00}, {0x02, 0x00}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PackedTexts packed = pack_texts(c.texts);
    EXPECT_EQ(packed.pairs, bytes_of(c.pairs));
    EXPECT_EQ(packed.texts, c.packed);
  }
}

// Each test's page files go into a folder of its own, removed after it:
// another user's run, or a run beside this one, never meets them.
class PageFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = ::testing::TempDir() + "page-files.XXXXXX";
    ASSERT_NE(mkdtemp(&pattern[0]), nullptr) << pattern;
    root = pattern;
  }
  void TearDown() override {
    std::string command = "rm -rf '" + root + "'";
    if (!root.empty() && system(command.c_str()) != 0) ADD_FAILURE() << "could not remove " << root;
  }
  std::string root;
  void put(const std::string& name, const std::string& bytes) {
    std::ofstream(root + "/" + name, std::ios::binary) << bytes;
  }
  std::string page_of(const std::vector<std::string>& parts) {
    std::string text;
    std::string error;
    EXPECT_TRUE(read_page_text(PageSource{"kPage", parts}, root, text, error)) << error;
    return text;
  }
  std::string error_of(const std::vector<std::string>& parts) {
    std::string text;
    std::string error;
    EXPECT_FALSE(read_page_text(PageSource{"kPage", parts}, root, text, error));
    return error;
  }
};

TEST_F(PageFileTest, EachFileLineBecomesAPageLineEndedByCrLf) {
  put("lf.txt", "one\n\ntwo\n");
  put("crlf.txt", "one\r\n\r\ntwo\r\n");
  put("open_end.txt", "one\n\ntwo");
  put("empty.txt", "");
  EXPECT_EQ(page_of({"lf.txt"}), "one\r\n\r\ntwo\r\n");
  EXPECT_EQ(page_of({"crlf.txt"}), "one\r\n\r\ntwo\r\n");
  EXPECT_EQ(page_of({"open_end.txt"}), "one\r\n\r\ntwo\r\n");
  EXPECT_EQ(page_of({"empty.txt"}), "");
  // kEmptyLinePart stands in the list where a file name would and adds a bare CR LF. Parts are
  // joined in the order given.
  EXPECT_EQ(page_of({kEmptyLinePart, "lf.txt", kEmptyLinePart, "open_end.txt"}),
            "\r\none\r\n\r\ntwo\r\n\r\none\r\n\r\ntwo\r\n");
}

TEST_F(PageFileTest, BytesAPackedTextCannotCarryAndMissingFilesFail) {
  // The explicit length is needed, since the string would otherwise end at the 00h.
  put("nul.txt", std::string("a\0b\n", 4));
  put("high.txt", "caf\xC3\xA9\n");
  put("tab.txt", "a\tb\n");
  put("lone_cr.txt", "a\rb\n");
  put("del.txt", "\x7F \n");
  EXPECT_NE(error_of({"nul.txt"}).find("nul.txt: byte 0h at offset 1"), std::string::npos);
  // Offsets count from 0 and the first bad byte is the one named: "caf" fills 0 to 2, so C3h is
  // reported and not the A9h after it.
  EXPECT_NE(error_of({"high.txt"}).find("byte c3h at offset 3"), std::string::npos);
  EXPECT_NE(error_of({"tab.txt"}).find("byte 9h at offset 1"), std::string::npos);
  EXPECT_NE(error_of({"lone_cr.txt"}).find("byte dh at offset 1"), std::string::npos);
  EXPECT_NE(error_of({"missing.txt"}).find("missing.txt: cannot be read"), std::string::npos);
  EXPECT_EQ(page_of({"del.txt"}), "\x7F \r\n");
}

TEST_F(PageFileTest, APageLongerThanTheBufferFailsTheBuild) {
  // The LF grows to CR LF in the page, so 2,046 letters make exactly 2,048 bytes and one letter
  // more makes 2,049.
  put("full.txt", std::string(kPackedPageMaxBytes - 2, 'x') + "\n");
  put("over.txt", std::string(kPackedPageMaxBytes - 1, 'x') + "\n");
  PackedPages out;
  std::string error;
  ASSERT_TRUE(pack_pages({PageSource{"kFull", {"full.txt"}}}, root, "GUARD_H", "kPairs", "kStream", out, error))
      << error;
  EXPECT_EQ(out.unpacked_bytes, kPackedPageMaxBytes);
  EXPECT_NE(out.header.find("const TextSpan kFull = {0, 2048};"), std::string::npos);
  // The message gives the size of the failing page alone, not the sum of both pages.
  EXPECT_FALSE(pack_pages({PageSource{"kFull", {"full.txt"}}, PageSource{"kOver", {"over.txt"}}}, root,
                          "GUARD_H", "kPairs", "kStream", out, error));
  EXPECT_NE(error.find("kOver: 2049 bytes"), std::string::npos);
}

TEST_F(PageFileTest, ATextsFileGivesEachLineItsNamedText) {
  // The first two lines give no text, and a line may end in LF or CR LF. The doubled backslashes
  // put escapes in the file itself, for the reader to turn into bytes.
  put("texts.txt", "# a comment\n\nkOne \"one\"\r\nkTwo \"a \\\"q\\\" \\\\ b\\r\\n\"\nkEmpty \"\"\n");
  std::vector<PageSource> texts;
  std::string error;
  ASSERT_TRUE(read_texts_file("texts.txt", root, texts, error)) << error;
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[0].name, "kOne");
  EXPECT_EQ(texts[0].literal, "one");
  EXPECT_EQ(texts[1].literal, "a \"q\" \\ b\r\n");
  EXPECT_EQ(texts[2].literal, "");
  for (const PageSource& t : texts) EXPECT_TRUE(t.is_literal);
  // A page with no parts is not an error but an empty text.
  EXPECT_EQ(page_of({}), "");
}

struct BadTextLine {
  const char* name;
  const char* line;
  const char* reason;
};

// GoogleTest finds this overload through the namespace of BadTextLine, and PrintToString then
// shows the row's name instead of a dump of the struct's bytes.
void PrintTo(const BadTextLine& row, std::ostream* os) { *os << row.name; }

TEST_F(PageFileTest, ATextsFileLineTheProgramsCannotCarryFailsNamingItsLine) {
  const BadTextLine rows[] = {
      {"no quotes", "kA one", "not NAME \"TEXT\""},
      {"no name", " \"one\"", "not NAME \"TEXT\""},
      {"open quote", "kA \"one", "not NAME \"TEXT\""},
      {"bare quote inside", "kA \"o\"ne\"", "a quote inside"},
      {"unknown escape", "kA \"a\\tb\"", "unknown escape"},
      {"tab byte", "kA \"a\tb\"", "cannot carry"},
      {"high byte", "kA \"caf\xC3\xA9\"", "cannot carry"},
      {"lone LF", "kA \"a\\nb\"", "CR LF"},
      {"lone CR", "kA \"a\\rb\"", "CR LF"},
      {"CR CR LF", "kA \"\\r\\r\\n\"", "CR LF"},
  };
  for (const BadTextLine& row : rows) {
    SCOPED_TRACE(testing::PrintToString(row));
    put("bad.txt", std::string("kGood \"fine\"\n") + row.line + "\n");
    std::vector<PageSource> texts;
    std::string error;
    EXPECT_FALSE(read_texts_file("bad.txt", root, texts, error));
    EXPECT_NE(error.find("bad.txt:2: "), std::string::npos) << error;
    EXPECT_NE(error.find(row.reason), std::string::npos) << error;
  }
  std::vector<PageSource> texts;
  std::string error;
  EXPECT_FALSE(read_texts_file("missing.txt", root, texts, error));
  EXPECT_NE(error.find("missing.txt: cannot be read"), std::string::npos);
}

// Pages and texts share one stream: each text's span follows the one before,
// a later text may copy from an earlier one, and a name may be given once.
TEST_F(PageFileTest, PagesAndTextsPackAsOneStream) {
  put("page.txt", "Default is KEYFEED.DAT here\n");
  std::vector<PageSource> texts = {PageSource{"kPage", {"page.txt"}},
                                   PageSource::literal_text("kName", "KEYFEED.DAT"),
                                   PageSource::literal_text("kEnd", " ok\r\n")};
  PackedPages out;
  std::string error;
  ASSERT_TRUE(pack_pages(texts, root, "GUARD_H", "kPairs", "kStream", out, error)) << error;
  // The page's 27 characters and its CR LF make 29 bytes, so the name starts at 29, and its 11
  // bytes put the last text at 40. That text's 5 bytes bring the stream to 45.
  EXPECT_NE(out.header.find("const TextSpan kPage = {0, 29};\nconst TextSpan kName = {29, 11};\n"
                            "const TextSpan kEnd = {40, 5};\n"),
            std::string::npos)
      << out.header;
  EXPECT_NE(out.header.find("const uint16_t kStreamBytes = 45;"), std::string::npos);
  EXPECT_NE(out.header.find("TEXT(kEnd, \" ok\\r\\n\")"), std::string::npos);
  EXPECT_EQ(out.unpacked_bytes, 45u);
  // The name is one copy of 11 bytes from the page: 2 bytes, not 11.
  EXPECT_LT(out.packed_bytes, 45u - 8u);
  // The second kName has a different text, so it is the repeated name alone that must be refused.
  texts.push_back(PageSource::literal_text("kName", "again"));
  EXPECT_FALSE(pack_pages(texts, root, "GUARD_H", "kPairs", "kStream", out, error));
  EXPECT_NE(error.find("kName: named twice"), std::string::npos);
}

// Texts taken as C strings end with 00h: each 00h comes from a pair of the
// byte before it, and the stream still unpacks to every byte.
TEST_F(PageFileTest, TextsEndedBy00hUnpackAsCStrings) {
  put("texts.txt", "kOne \"can not be read\\0\"\nkTwo \"could not be written\\0\"\nkThree \"0\\0\\0x\\0\"\n");
  std::vector<PageSource> texts;
  std::string error;
  ASSERT_TRUE(read_texts_file("texts.txt", root, texts, error)) << error;
  ASSERT_EQ(texts.size(), 3u);
  // The length is given so that the closing 00h is part of the expected value: 15 letters and
  // blanks, then the 00h.
  EXPECT_EQ(texts[0].literal, std::string("can not be read\0", 16));
  EXPECT_EQ(texts[2].literal, std::string("0\0\0x\0", 5));
  std::string stream;
  for (const PageSource& t : texts) stream += t.literal;
  PackedTexts packed = pack_texts({stream});
  EXPECT_EQ(unpacked(packed.texts[0], packed.pairs), stream);
  PackedPages out;
  ASSERT_TRUE(pack_pages(texts, root, "GUARD_H", "kPairs", "kStream", out, error)) << error;
  // In the list the tests read, a 00h closes its C literal, so no digit after it joins the escape.
  EXPECT_NE(out.header.find("TEXT(kThree, \"0\\0\" \"\\0\" \"x\\0\" \"\")"), std::string::npos) << out.header;
}

}  // namespace
