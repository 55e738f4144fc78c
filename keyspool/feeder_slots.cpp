// Converting a macro file's slots into the resident copy's form; not
// resident: KEYSPOOL does it once, before it places them.
#include "keyspool/feeder_slots.h"

#include "keyboard/us_scan_codes.h"
#include "macro/spool_macro.h"

// Up to kFeederExactTicks: high byte 3Ah on, one division gives both
// bytes. Past it, the next even step of the long form.
uint16_t feeder_hold_slot(uint16_t ticks) {
  if (ticks <= kFeederExactTicks) {
    uint16_t before = static_cast<uint16_t>(ticks - 1);
    return static_cast<uint16_t>((before / 0xFFu + 0x3A) << 8 | (before % 0xFFu + 1));
  }
  uint16_t step = static_cast<uint16_t>((ticks - kFeederExactTicks) / 2);  // 0 for 50491
  return static_cast<uint16_t>((step / 0x80 + 1) << 8 | (0x80 + step % 0x80));
}

void feeder_slots_from_file(SpoolSlots& spool) {
  for (uint16_t i = 0; i < spool.slot_count; ++i) {
    uint16_t slot = spool.slot[i];
    spool.slot[i] = slot_is_pause(slot) ? feeder_hold_slot(pause_slot_ticks(slot)) : us_key_word(slot);
  }
}
