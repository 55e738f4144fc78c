// Screen, line input, key poll and bell on the simulated PC.
#include "services/console.h"
#include "tests/unit/bench.h"

namespace {

using ConsoleTest = SimTest;

TEST_F(ConsoleTest, NumberTextHasASignByteDigitsABlankAndALineEnd) {
  const struct {
    int16_t n;
    const char* out;
  } cases[] = {{15, " 15 \r\n"},         {-3, "-3 \r\n"},    {0, " 0 \r\n"},
               {-32768, "-32768 \r\n"}, {32767, " 32767 \r\n"}, {-59, "-59 \r\n"}};
  for (const auto& c : cases) {
    sim.stdout_bytes.clear();
    print_number_line(c.n);
    EXPECT_EQ(sim.stdout_bytes, c.out) << c.n;
  }
}

TEST_F(ConsoleTest, AShorterNumberOverwritesALongerOneByPosition) {
  locate(18, 38);
  print_number_line(10);
  locate(18, 38);
  print_number_line(9);
  EXPECT_EQ(sim_row(18).substr(36, 5), "  9  ");
  locate(18, 38);
  print_number_line(15);
  EXPECT_EQ(sim_row(18).substr(37, 4), " 15 ");
  EXPECT_EQ(sim.cursor_row[0], 18);  // row 19, 1-based
  EXPECT_EQ(sim.cursor_column[0], 0);
}

TEST_F(ConsoleTest, OutputIsByteExactOnStandardOutput) {
  print_text(ByteView{reinterpret_cast<const uint8_t*>("a\0\x07" "b"), 4});
  print_line(text(""));
  EXPECT_EQ(sim.stdout_bytes, bytes({'a', 0x00, 0x07, 'b', 0x0D, 0x0A}));
  EXPECT_EQ(sim.bell_count, 1);  // the console rings at 07h
}

TEST_F(ConsoleTest, ClearScreenClearsEveryRowTheAdapterReports) {
  const struct {
    int rows;
    bool ega;
    int rows_cleared;
  } cases[] = {{43, true, 43}, {50, false, 25}, {25, true, 25}};
  for (const auto& c : cases) {
    sim_set_screen(c.rows, 80, c.ega);
    for (uint16_t& cell : sim.cells) cell = 0x1F58;
    sim.cursor_row[0] = 7;
    clear_screen();
    for (int r = 1; r <= c.rows; ++r)
      EXPECT_EQ(sim_row(r), std::string(80, r <= c.rows_cleared ? ' ' : 'X'))
          << c.rows << " rows, row " << r;
    EXPECT_EQ(sim.cells[0], 0x0720);
    EXPECT_EQ(sim.cursor_row[0], 0);
    EXPECT_EQ(sim.cursor_column[0], 0);
  }
}

TEST_F(ConsoleTest, LocateUsesTheActivePageAndWrapsValuesAsBytes) {
  sim.active_page = 2;
  locate(3, 52);
  EXPECT_EQ(sim.cursor_row[2], 2);
  EXPECT_EQ(sim.cursor_column[2], 51);
  locate(0, 257);
  EXPECT_EQ(sim.cursor_row[2], 255);
  EXPECT_EQ(sim.cursor_column[2], 0);
}

std::string typed_line_field(const std::string& typed) {
  sim_reset();
  for (char c : typed) sim_type({key_of(c)});
  sim_type({kEnter});
  uint8_t storage[255];
  ByteString field = {storage, 0, sizeof storage};
  input_line(text(""), field);
  return std::string(reinterpret_cast<char*>(storage), field.length);
}

TEST_F(ConsoleTest, InputLineReturnsTheFirstField) {
  const struct {
    std::string typed;
    std::string field;
  } cases[] = {
      {"  MACRO.DAT", "MACRO.DAT"},  {"MACRO.DAT  ", "MACRO.DAT  "}, {"A,B", "A"},
      {"\"A,B\"", "A,B"},            {"\"A,B", "A,B"},                {"   ", ""},
      {"", ""},                      {"\"", ""},                      {"a \"b\",c", "a \"b\""},
      {"\tx", "\tx"},                {"\"\"rest", ""},                {",x", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(typed_line_field(c.typed), c.field) << c.typed;
}

TEST_F(ConsoleTest, InputLineShowsThePromptEchoesAndEndsOnTheNextLine) {
  sim_type({key_of('a'), key_of('x'), 0x0E08, key_of('b'), kEnter});
  locate(3, 5);
  uint8_t storage[255];
  ByteString field = {storage, 0, sizeof storage};
  input_line(text("File Name to Create  (Default is KEYFEED.DAT)  "), field);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(storage), field.length), "ab");
  EXPECT_EQ(sim_row_trimmed(3), "    File Name to Create  (Default is KEYFEED.DAT)  ab");
  EXPECT_EQ(sim.cursor_row[0], 3);
  EXPECT_EQ(sim.cursor_column[0], 0);
}

TEST_F(ConsoleTest, InputLineTakesAtMost254Characters) {
  std::string typed(300, 'x');
  EXPECT_EQ(typed_line_field(typed), std::string(254, 'x'));
  EXPECT_EQ(sim.bell_count, 300 - 254);
}

TEST_F(ConsoleTest, PollKeyReturnsAtOnceAndTakesBothBytesOfAnExtendedKey) {
  uint8_t storage[2];
  ByteString key = {storage, 0, 2};
  poll_key(key);
  EXPECT_EQ(key.length, 0);
  sim_type_ahead({kF1, kEnter});
  poll_key(key);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(storage), key.length), bytes({0x00, 0x3B}));
  poll_key(key);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(storage), key.length), "\r");
  EXPECT_TRUE(sim_waiting_keys().empty());
  EXPECT_EQ(sim.stdout_bytes, "");  // no echo
}

TEST_F(ConsoleTest, BeepSoundsTheBellThroughTheBiosNotStandardOutput) {
  beep();
  EXPECT_EQ(sim.bell_count, 1);
  EXPECT_EQ(sim.stdout_bytes, "");
}

}  // namespace
