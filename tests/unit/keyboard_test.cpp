// Caps Lock, Num Lock and the type-ahead ring, on the data-area image.
#include <algorithm>

#include "keyboard/lock_keys.h"
#include "keyboard/type_ahead.h"
#include "platform/bda.h"
#include "tests/unit/bench.h"

namespace {

using KeyboardTest = SimTest;

TEST_F(KeyboardTest, LockSwitchesChangeOnlyTheirBitInOneUpdate) {
  sim.bda[0x17] = 0x00;
  caps_lock_on();
  EXPECT_EQ(sim.bda[0x17], 0x40);
  num_lock_on();
  EXPECT_EQ(sim.bda[0x17], 0x60);
  caps_lock_off();
  EXPECT_EQ(sim.bda[0x17], 0x20);

  sim.bda[0x17] = 0xFF;
  caps_lock_off();
  EXPECT_EQ(sim.bda[0x17], 0xBF);
  num_lock_off();
  EXPECT_EQ(sim.bda[0x17], 0x9F);
  sim.bda[0x17] = 0x40;
  caps_lock_on();
  EXPECT_EQ(sim.bda[0x17], 0x40);

  // One indivisible byte update each, at 17h, interrupts left enabled.
  ASSERT_EQ(sim.bda_writes.size(), 6u);
  for (const BdaWrite& w : sim.bda_writes) {
    EXPECT_EQ(w.offset, 0x17);
    EXPECT_EQ(w.width, 1);
    EXPECT_TRUE(w.indivisible);
    EXPECT_TRUE(w.interrupts_enabled);
  }
}

// A change made as a read and then a write loses whatever the keyboard
// interrupt changes in between; the log tells it from an indivisible one.
TEST_F(KeyboardTest, TheLogTellsASplitReadAndWriteFromAnIndivisibleUpdate) {
  sim.bda[0x17] = 0x00;
  bda_write_byte(0x17, static_cast<uint8_t>(bda_read_byte(0x17) | 0x40));
  bda_update_byte(0x17, 0xFF, 0x20);
  ASSERT_EQ(sim.bda_writes.size(), 2u);
  EXPECT_FALSE(sim.bda_writes[0].indivisible);
  EXPECT_TRUE(sim.bda_writes[1].indivisible);
  EXPECT_EQ(sim.bda[0x17], 0x60);
  // One AND or one OR is what the PC does in one step; both at once it
  // can not, so no caller may ask for it.
  EXPECT_THROW(bda_update_byte(0x17, 0xBF, 0x20), SimHang);
  EXPECT_EQ(sim.bda[0x17], 0x60);
}

TEST_F(KeyboardTest, ResetEmptiesTheRingWithInterruptsOffAndKeepsTheSlots) {
  sim.bda[0x1A] = 0x30;
  sim.bda[0x1C] = 0x34;
  for (int i = 0x1E; i < 0x3E; ++i) sim.bda[i] = static_cast<uint8_t>(i);
  type_ahead_reset();
  EXPECT_EQ(bda_write_log(), (std::vector<std::string>{"1A=001E cli", "1C=001E cli"}));
  for (int i = 0x1E; i < 0x3E; ++i) EXPECT_EQ(sim.bda[i], i);
  EXPECT_TRUE(sim.interrupts_enabled);
}

struct FillCase {
  const char* name;
  std::string key_string;
  std::vector<std::string> writes;  // head, tail, then the slots, all with interrupts off
};

// A failing row shows its name, the start of its key string in hex, its
// length and how many writes it expects.
void PrintTo(const FillCase& c, std::ostream* os) {
  const size_t shown = std::min<size_t>(c.key_string.size(), 8);
  *os << c.name << ": key string {";
  for (size_t i = 0; i < shown; ++i) {
    char hex[4];
    snprintf(hex, sizeof hex, "%s%02X", i ? " " : "", static_cast<uint8_t>(c.key_string[i]));
    *os << hex;
  }
  if (shown < c.key_string.size()) *os << " ...";
  *os << "} of " << c.key_string.size() << " bytes, " << c.writes.size() << " writes";
}

// Head, tail, then the slots, all with interrupts off.
class TypeAheadFill : public SimTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(TypeAheadFill, WritesTheRing) {
  const FillCase& c = GetParam();
  for (int i = 0x1E; i < 0x3E; ++i) sim.bda[i] = 0xEE;
  sim.bda[0x1A] = 0x30;
  sim.bda[0x1C] = 0x34;
  type_ahead_fill(ByteView{reinterpret_cast<const uint8_t*>(c.key_string.data()),
                           static_cast<uint16_t>(c.key_string.size())});
  EXPECT_EQ(bda_write_log(), c.writes);
  EXPECT_TRUE(sim.interrupts_enabled);
  // Every slot the fill did not write keeps its earlier contents.
  size_t slots_written = c.writes.empty() ? 0 : c.writes.size() - 2;
  for (size_t i = 0x1E + 2 * slots_written; i < 0x3E; ++i) EXPECT_EQ(sim.bda[i], 0xEE) << i;
}

std::string repeated(const std::string& key, int times) {
  std::string s;
  for (int i = 0; i < times; ++i) s += key;
  return s;
}

// A full load of one key word: head, tail 3Ch, then slots 1 to 15.
std::vector<std::string> fifteen_writes(uint16_t word) {
  std::vector<std::string> w = {"1A=001E cli", "1C=003C cli"};
  for (int i = 0; i < 15; ++i) {
    char item[20];
    snprintf(item, sizeof item, "%02X=%04X cli", 0x1E + 2 * i, word);
    w.push_back(item);
  }
  return w;
}

INSTANTIATE_TEST_SUITE_P(
    Keys, TypeAheadFill,
    ::testing::Values(
        FillCase{"Empty", "", {}},
        FillCase{"OneKey", "A", {"1A=001E cli", "1C=0020 cli", "1E=0041 cli"}},
        FillCase{"F1", bytes({0x00, 0x3B}), {"1A=001E cli", "1C=0020 cli", "1E=3B00 cli"}},
        FillCase{"PlainAndExtended",
                 bytes({0x61, 0x62, 0x00, 0x3B, 0x0D}),
                 {"1A=001E cli", "1C=0026 cli", "1E=0061 cli", "20=0062 cli", "22=3B00 cli",
                  "24=000D cli"}},
        FillCase{"ScanCodeZero", bytes({0x00, 0x00}), {"1A=001E cli", "1C=0020 cli", "1E=0000 cli"}},
        FillCase{"TwoPairs", bytes({0x00, 0x00, 0x00, 0x3B}),
                 {"1A=001E cli", "1C=0022 cli", "1E=0000 cli", "20=3B00 cli"}},
        FillCase{"LoneNulLast", bytes({0x41, 0x00}), {"1A=001E cli", "1C=0020 cli", "1E=0041 cli"}},
        FillCase{"LoneNulOnly", bytes({0x00}), {"1A=001E cli", "1C=001E cli"}},
        FillCase{"FifteenKeys", repeated("A", 15), fifteen_writes(0x0041)},
        FillCase{"SixteenKeys", repeated("A", 15) + "B", fifteen_writes(0x0041)},
        FillCase{"FortyPairs", repeated(bytes({0x00, 0x41}), 40), fifteen_writes(0x4100)}),
    [](const ::testing::TestParamInfo<FillCase>& info) { return std::string(info.param.name); });

// Programs that enlarge the keyboard buffer move the ring and record its
// bounds at 40:80 and 40:82. A usable ring there is reset and filled in
// place, never its last slot; anything else means the standard ring.
struct RingCase {
  const char* name;
  bool bios_keeps_bounds;
  uint16_t start, end;    // at 40:80 and 40:82
  uint16_t ring_used;     // where head goes
  uint16_t keys_loaded;   // of 20 typed
};

void PrintTo(const RingCase& c, std::ostream* os) {
  *os << c.name << std::hex << " bounds " << c.start << "-" << c.end;
}

class MovedRingTest : public SimTest, public ::testing::WithParamInterface<RingCase> {};

TEST_P(MovedRingTest, ResetAndFillStayInsideTheRingInUse) {
  const RingCase& c = GetParam();
  sim.bios_keeps_ring_bounds = c.bios_keeps_bounds;
  sim_put_bda_word(0x80, c.start);
  sim_put_bda_word(0x82, c.end);
  for (size_t i = 0x1E; i < sizeof sim.bda; ++i)
    if (i < 0x80 || i >= 0x84) sim.bda[i] = 0xEE;
  sim.bda_writes.clear();
  type_ahead_reset();
  char head[16], tail[16];
  snprintf(head, sizeof head, "1A=%04X cli", c.ring_used);
  snprintf(tail, sizeof tail, "1C=%04X cli", c.ring_used);
  EXPECT_EQ(bda_write_log(), (std::vector<std::string>{head, tail}));

  sim.bda_writes.clear();
  std::string key_string(20, 'k');
  type_ahead_fill(ByteView{reinterpret_cast<const uint8_t*>(key_string.data()), 20});
  EXPECT_EQ(sim_bda_word(0x1A), c.ring_used);
  EXPECT_EQ(sim_bda_word(0x1C), c.ring_used + 2 * c.keys_loaded);
  ASSERT_EQ(sim.bda_writes.size(), 2u + c.keys_loaded);
  for (size_t k = 0; k < c.keys_loaded; ++k) {
    EXPECT_EQ(sim.bda_writes[2 + k].offset, c.ring_used + 2 * k);
    EXPECT_FALSE(sim.bda_writes[2 + k].interrupts_enabled);
  }
  // Nothing outside head, tail and the slots written, the rest untouched:
  // the video mode byte at 40:49 above all.
  for (size_t i = 0x1E; i < sizeof sim.bda; ++i) {
    if (i >= 0x80 && i < 0x84) continue;
    bool slot = i >= c.ring_used && i < c.ring_used + 2u * c.keys_loaded;
    if (!slot) {
      EXPECT_EQ(sim.bda[i], 0xEE) << "40:" << std::hex << i;
    }
  }
  // The next program reads the keys loaded, where the BIOS itself wraps at
  // the bounds it keeps (bounds no BIOS could use show nothing here).
  if (c.ring_used != 0x1E || c.start == 0x1E || !c.bios_keeps_bounds) {
    EXPECT_EQ(sim_waiting_keys(), std::vector<KeyWord>(c.keys_loaded, 'k'));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rings, MovedRingTest,
    ::testing::Values(
        RingCase{"Standard", true, 0x1E, 0x3E, 0x1E, 15},
        RingCase{"SmallAtF0", true, 0xF0, 0x100, 0xF0, 7},
        RingCase{"LargeAt100", true, 0x100, 0x180, 0x100, 15},
        RingCase{"TwoSlots", true, 0x100, 0x104, 0x100, 1},
        RingCase{"OneSlotIsNoRing", true, 0x100, 0x102, 0x1E, 15},
        RingCase{"OddStart", true, 0xF1, 0x100, 0x1E, 15},
        RingCase{"OddEnd", true, 0xF0, 0xFF, 0x1E, 15},
        RingCase{"StartBelow1E", true, 0x10, 0x30, 0x1E, 15},
        RingCase{"StartAtTheTailWord1C", true, 0x1C, 0x3C, 0x1E, 15},
        RingCase{"StandardStartShortRing", true, 0x1E, 0x2E, 0x1E, 7},
        RingCase{"FifteenSlotsHoldFourteen", true, 0x100, 0x11E, 0x100, 14},
        RingCase{"SixteenSlotsHoldFifteen", true, 0x100, 0x120, 0x100, 15},
        RingCase{"EndBeforeStart", true, 0x100, 0xF0, 0x1E, 15},
        RingCase{"XtBiosWithoutBounds", false, 0x0000, 0x0000, 0x1E, 15}),
    [](const ::testing::TestParamInfo<RingCase>& info) { return std::string(info.param.name); });

TEST_F(KeyboardTest, KeysTypedAfterAFillIntoAMovedRingStayInsideIt) {
  sim_move_ring(0xF0, 0x100);
  sim.bda[0x49] = 0x03;  // the video mode
  std::string key_string = "abc";
  type_ahead_fill(ByteView{reinterpret_cast<const uint8_t*>(key_string.data()), 3});
  for (int i = 0; i < 20; ++i) sim_store_key(key_of('z'));
  EXPECT_EQ(sim.bda[0x49], 0x03);
  std::vector<KeyWord> expected = {'a', 'b', 'c'};
  for (int i = 0; i < 4; ++i) expected.push_back(key_of('z'));  // the ring holds 7
  EXPECT_EQ(sim_waiting_keys(), expected);
}

TEST_F(KeyboardTest, EmptyFillKeepsHeadTailAndInterrupts) {
  sim.bda[0x1A] = 0x30;
  sim.bda[0x1C] = 0x34;
  sim.interrupts_enabled = false;
  type_ahead_fill(ByteView{nullptr, 0});
  EXPECT_EQ(sim_bda_word(0x1A), 0x30);
  EXPECT_EQ(sim_bda_word(0x1C), 0x34);
  EXPECT_FALSE(sim.interrupts_enabled);
}

}  // namespace
