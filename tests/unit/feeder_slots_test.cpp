// The slots in the resident copy's form: every hold a file can hold reads
// back (to the tick, or one tick longer past the exact range), and no key
// a file can hold ever reads as a hold.
#include <cstdio>

#include "keyboard/us_scan_codes.h"
#include "keyspool/feeder_slots.h"
#include "macro/spool_macro.h"
#include "tests/unit/bench.h"

namespace {

TEST(FeederSlots, EveryHoldReadsBackNeverShorterAndAtMostOneTickLonger) {
  for (uint32_t ticks = 1; ticks <= kPauseMaxTicks; ++ticks) {
    uint16_t held = feeder_hold_ticks(feeder_hold_slot(static_cast<uint16_t>(ticks)));
    if (ticks <= kFeederExactTicks) {
      ASSERT_EQ(held, ticks);
    } else {
      ASSERT_GE(held, ticks);
      ASSERT_LE(held, ticks + 1);
    }
  }
}

// The edges of the two forms, word by word.
TEST(FeederSlots, TheFormsMeetAtTheirEdges) {
  const struct {
    uint16_t ticks, slot, held;
  } rows[] = {
      {1, 0x3A01, 1},           {255, 0x3AFF, 255},       {256, 0x3B01, 256},
      {50490, 0xFFFF, 50490},   {50491, 0x0180, 50491},   {50492, 0x0181, 50493},
      {50493, 0x0181, 50493},   {50745, 0x01FF, 50745},   {50746, 0x0280, 50747},
      {65025, 0x39E3, 65025},
  };
  for (const auto& r : rows) {
    char name[40];
    std::snprintf(name, sizeof name, "%u ticks", r.ticks);
    SCOPED_TRACE(name);
    EXPECT_EQ(feeder_hold_slot(r.ticks), r.slot);
    EXPECT_EQ(feeder_hold_ticks(r.slot), r.held);
  }
}

// Every key word of a file, as KEYSPOOL places it: characters 00h-FFh
// (with their scan codes below 80h) and extended keys 00h-FFh.
TEST(FeederSlots, NoKeyReadsAsAHold) {
  for (unsigned byte = 0; byte <= 0xFF; ++byte) {
    KeyWord plain = us_key_word(static_cast<KeyWord>(byte));
    EXPECT_EQ(feeder_hold_ticks(plain), 0) << "character " << byte << ", word " << plain;
    EXPECT_EQ(feeder_hold_ticks(static_cast<uint16_t>(byte << 8)), 0) << "extended key " << byte;
  }
}

TEST(FeederSlots, AFilesSlotsTakeTheResidentForm) {
  static SpoolSlots spool;
  const uint16_t file[] = {'a', pause_slot(36), 0x3B00, pause_slot(5461), pause_slot(9), '\r', 0x00E9, 0x0000};
  const uint16_t placed[] = {0x1E61, 0x3A24, 0x3B00, 0x4F6A, 0x3A09, 0x1C0D, 0x00E9, 0x0000};
  spool.slot_count = sizeof file / sizeof file[0];
  for (uint16_t i = 0; i < spool.slot_count; ++i) spool.slot[i] = file[i];
  feeder_slots_from_file(spool);
  for (uint16_t i = 0; i < spool.slot_count; ++i) EXPECT_EQ(spool.slot[i], placed[i]) << i;
}

}  // namespace
