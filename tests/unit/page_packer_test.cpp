// The page packer (tools/pack_pages) and the programs' unpacker: every help
// page as the build packs it, the packed format item by item, and the
// reading of page files.
#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "common/packed_text.h"
#include "generated/keyfeed_pages.h"
#include "generated/keytaper_pages.h"
#include "tools/pack_pages/page_packer.h"

namespace {

std::string unpacked(const std::vector<uint8_t>& packed) {
  std::vector<uint8_t> out(packed.size() * kPackedCopyMaxBytes / 2 + 1);
  uint8_t* end = unpack_text(packed.data(), out.data());
  return std::string(reinterpret_cast<char*>(out.data()), static_cast<size_t>(end - out.data()));
}

std::vector<uint8_t> packed_bytes(const uint8_t* packed) {
  std::vector<uint8_t> bytes;
  size_t i = 0;
  for (; packed[i] != kPackedTextEnd; ++i) {
    bytes.push_back(packed[i]);
    if (packed[i] & kPackedCopyFlag) bytes.push_back(packed[++i]);
  }
  bytes.push_back(kPackedTextEnd);
  return bytes;
}

// One item of a packed text, read by the documented format alone.
struct Item {
  bool copy;
  unsigned byte_or_length;
  unsigned distance;
};

std::vector<Item> items_of(const std::vector<uint8_t>& packed) {
  std::vector<Item> items;
  for (size_t i = 0; i < packed.size() && packed[i] != kPackedTextEnd; ++i) {
    if (packed[i] < 0x80) {
      items.push_back({false, packed[i], 0});
    } else {
      unsigned word = packed[i] << 8 | packed[i + 1];
      ++i;
      items.push_back({true, (word >> 11 & 0x0F) + 3, word & 0x07FF});
    }
  }
  return items;
}

struct BuiltPage {
  PageSpec spec;
  const uint8_t* packed;
};

#define BUILT_PAGE(name, ...) BuiltPage{PageSpec{#name, {__VA_ARGS__}}, name},
const BuiltPage kBuiltPages[] = {GENERATED_KEYFEED_PAGES_H_LIST(BUILT_PAGE)
                                     GENERATED_KEYTAPER_PAGES_H_LIST(BUILT_PAGE)};
#undef BUILT_PAGE

// What the programs carry is the packed form of their page files, and it
// unpacks, with the programs' own unpacker, to exactly those lines.
TEST(PagePackerTest, EveryPageOfBothProgramsRoundTrips) {
  for (const BuiltPage& page : kBuiltPages) {
    SCOPED_TRACE(page.spec.name);
    std::string text;
    std::string error;
    ASSERT_TRUE(read_page_text(page.spec, SOURCE_DIR, text, error)) << error;
    EXPECT_GT(text.size(), 500u);
    EXPECT_LE(text.size(), kPackedPageMaxBytes);
    EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
    std::vector<uint8_t> in_program = packed_bytes(page.packed);
    EXPECT_EQ(in_program, pack_text(text));
    EXPECT_EQ(unpacked(in_program), text);
    EXPECT_LT(in_program.size(), text.size());
  }
}

// Packed texts written by hand from the format, so that a packer and an
// unpacker that agree on a wrong layout still fail here.
TEST(PagePackerTest, UnpackerFollowsTheDocumentedFormat) {
  std::string far_text;
  for (int i = 0; i < 0x7FF; ++i) far_text += static_cast<char>('A' + i % 26);
  std::vector<uint8_t> far_packed(far_text.begin(), far_text.end());
  far_packed.insert(far_packed.end(), {0x87, 0xFF, kPackedTextEnd});
  const struct {
    const char* what;
    std::vector<uint8_t> packed;
    std::string text;
  } cases[] = {
      {"nothing", {0x00}, ""},
      {"literals", {'a', 'b', 0x7F, 0x01, 0x00}, "ab\x7F\x01"},
      {"shortest copy of the last byte", {'x', 0x80, 0x01, 0x00}, "xxxx"},
      {"longest copy, overlapping itself", {'a', 'b', 0xF8, 0x02, 0x00}, "abababababababababab"},
      {"copy then literals", {'a', 'b', 'c', 0x88, 0x03, '!', 0x00}, "abcabca!"},
      {"farthest copy", far_packed, far_text + far_text.substr(0, 3)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(unpacked(c.packed), c.text);
  }
}

std::string random_text(unsigned seed, size_t length, int alphabet) {
  std::mt19937 generator(seed);
  std::uniform_int_distribution<int> pick(0, alphabet - 1);
  std::string s;
  for (size_t i = 0; i < length; ++i) s += static_cast<char>(0x20 + pick(generator));
  return s;
}

// Any text of 01h-7Fh comes back whole, and never packs longer than itself
// plus the end byte; each copy stays inside the format's limits.
TEST(PagePackerTest, TextsOfEveryShapeRoundTrip) {
  std::string every_byte;
  for (int b = 0x01; b <= 0x7F; ++b) every_byte += static_cast<char>(b);
  const struct {
    const char* what;
    std::string text;
  } cases[] = {
      {"empty", ""},
      {"one byte", "x"},
      {"two repeats, too short to copy", "abab"},
      {"every byte 01h-7Fh", every_byte + every_byte},
      {"a page of blanks", std::string(kPackedPageMaxBytes, ' ')},
      {"line ends only", std::string(100, '\r') + "\n\r\n\r\n"},
      {"random over 4 letters", random_text(1, 2048, 4)},
      {"random over 40 letters", random_text(2, 2048, 40)},
      {"random over 95 letters", random_text(3, 700, 95)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<uint8_t> packed = pack_text(c.text);
    EXPECT_EQ(unpacked(packed), c.text);
    EXPECT_LE(packed.size(), c.text.size() + 1);
    EXPECT_EQ(packed.back(), kPackedTextEnd);
    size_t at = 0;
    for (const Item& item : items_of(packed)) {
      if (item.copy) {
        EXPECT_GE(item.distance, 1u);
        EXPECT_LE(item.distance, at);
      }
      at += item.copy ? item.byte_or_length : 1;
    }
    EXPECT_EQ(at, c.text.size());
  }
}

// The packer takes every copy the format can express, and no other.
TEST(PagePackerTest, CopiesReachExactlyAsFarAsTheFormatAllows) {
  std::string filler(0x7FF - 3, 'z');
  std::vector<Item> within = items_of(pack_text("abc" + filler + "abc"));
  ASSERT_FALSE(within.empty());
  EXPECT_TRUE(within.back().copy);
  EXPECT_EQ(within.back().distance, 0x7FFu);
  EXPECT_EQ(within.back().byte_or_length, 3u);

  std::vector<Item> beyond = items_of(pack_text("abc" + filler + "z" + "abc"));
  ASSERT_GE(beyond.size(), 3u);
  for (size_t i = beyond.size() - 3; i < beyond.size(); ++i) EXPECT_FALSE(beyond[i].copy);

  // 2,048 blanks: one literal, then the fewest copies that make 2,047.
  std::vector<Item> blanks = items_of(pack_text(std::string(2048, ' ')));
  ASSERT_EQ(blanks.size(), 1u + 114u);
  EXPECT_FALSE(blanks[0].copy);
  unsigned copied = 0;
  for (size_t i = 1; i < blanks.size(); ++i) {
    EXPECT_TRUE(blanks[i].copy);
    EXPECT_EQ(blanks[i].distance, 1u);
    copied += blanks[i].byte_or_length;
  }
  EXPECT_EQ(copied, 2047u);
}

class PageFileTest : public ::testing::Test {
 protected:
  std::string root = ::testing::TempDir();
  void put(const std::string& name, const std::string& bytes) {
    std::ofstream(root + "/" + name, std::ios::binary) << bytes;
  }
  std::string page_of(const std::vector<std::string>& parts) {
    std::string text;
    std::string error;
    EXPECT_TRUE(read_page_text(PageSpec{"kPage", parts}, root, text, error)) << error;
    return text;
  }
  std::string error_of(const std::vector<std::string>& parts) {
    std::string text;
    std::string error;
    EXPECT_FALSE(read_page_text(PageSpec{"kPage", parts}, root, text, error));
    return error;
  }
};

TEST_F(PageFileTest, EachFileLineBecomesAPageLineEndedByCrLf) {
  put("lf.txt", "one\n\ntwo\n");
  put("crlf.txt", "one\r\n\r\ntwo\r\n");
  put("open_end.txt", "one\n\ntwo");
  put("empty.txt", "");
  put("lone_cr.txt", "a\rb\n");
  EXPECT_EQ(page_of({"lf.txt"}), "one\r\n\r\ntwo\r\n");
  EXPECT_EQ(page_of({"crlf.txt"}), "one\r\n\r\ntwo\r\n");
  EXPECT_EQ(page_of({"open_end.txt"}), "one\r\n\r\ntwo\r\n");
  EXPECT_EQ(page_of({"empty.txt"}), "");
  EXPECT_EQ(page_of({"lone_cr.txt"}), "a\rb\r\n");
  EXPECT_EQ(page_of({kEmptyLinePart, "lf.txt", kEmptyLinePart, "open_end.txt"}),
            "\r\none\r\n\r\ntwo\r\n\r\none\r\n\r\ntwo\r\n");
}

TEST_F(PageFileTest, BytesAPackedTextCannotCarryAndMissingFilesFail) {
  put("nul.txt", std::string("a\0b\n", 4));
  put("high.txt", "caf\xC3\xA9\n");
  put("del.txt", "\x7F\n");
  EXPECT_NE(error_of({"nul.txt"}).find("nul.txt: byte 0h at offset 1"), std::string::npos);
  EXPECT_NE(error_of({"high.txt"}).find("byte c3h at offset 3"), std::string::npos);
  EXPECT_NE(error_of({"missing.txt"}).find("missing.txt: cannot be read"), std::string::npos);
  EXPECT_EQ(page_of({"del.txt"}), "\x7F\r\n");
}

TEST_F(PageFileTest, APageLongerThanTheBufferFailsTheBuild) {
  put("full.txt", std::string(kPackedPageMaxBytes - 2, 'x') + "\n");
  put("over.txt", std::string(kPackedPageMaxBytes - 1, 'x') + "\n");
  PackedPages out;
  std::string error;
  ASSERT_TRUE(pack_pages({PageSpec{"kFull", {"full.txt"}}}, root, "GUARD_H", out, error)) << error;
  EXPECT_EQ(out.unpacked_bytes, kPackedPageMaxBytes);
  EXPECT_NE(out.header.find("static const uint8_t kFull[]"), std::string::npos);
  EXPECT_FALSE(pack_pages({PageSpec{"kFull", {"full.txt"}}, PageSpec{"kOver", {"over.txt"}}}, root,
                          "GUARD_H", out, error));
  EXPECT_NE(error.find("kOver: 2049 bytes"), std::string::npos);
}

}  // namespace
