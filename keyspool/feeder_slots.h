// The slots as they lie in the resident copy's memory, KEYSPOOL's own
// form: KEYSPOOL converts a macro file's slots (macro/spool_slots.h) when
// it places them, so that the resident part needs no table of scan codes.
// A key is the word it goes out as, with its US scan code
// (keyboard/us_scan_codes.h): it has a zero byte (an extended key, or a
// character 80h-FFh) or a scan code below 3Ah with a character below 80h.
// A hold (a pause, or a wait's timeout or text length) takes a form no key
// has:
// - high byte 3Ah-FFh, low byte not 0: (high - 3Ah) * 255 + low ticks,
//   1 to 50490;
// - high byte 01h-39h, low byte 80h-FFh: the word plus its low byte plus
//   49979 ticks, 50491 to 65081 in steps of 2, for the longer holds, which
//   are kept to within one tick (never shorter).
#ifndef KEYSPOOL_FEEDER_SLOTS_H
#define KEYSPOOL_FEEDER_SLOTS_H

#include <stdint.h>

const uint16_t kFeederExactTicks = 50490;

// The ticks of a hold, or 0 for a key. Both sums stay below 10000h.
inline uint16_t feeder_hold_ticks(uint16_t slot) {
  uint8_t high = static_cast<uint8_t>(slot >> 8);
  uint8_t low = static_cast<uint8_t>(slot);
  if (high == 0 || low == 0) return 0;
  if (high >= 0x3A) return static_cast<uint16_t>(slot - high - 0x39C6);
  if (low < 0x80) return 0;
  return static_cast<uint16_t>(slot + low + 49979);
}

// The hold of 1 to 65025 ticks (a macro file's longest pause).
uint16_t feeder_hold_slot(uint16_t ticks);

struct SpoolSlots;
// A macro file's slots, in place, in the form above: the keys with their
// scan codes, each pause-form slot a hold of its ticks.
void feeder_slots_from_file(SpoolSlots& spool);

#endif
