// How a spool macro's slots hold keys, pauses and waits: KEYMACRO writes
// them, KEYSPOOL reads them from the file and places them, in a form of its
// own (keyspool/feeder_slots.h), for its resident feeder to play.
#ifndef MACRO_SPOOL_SLOTS_H
#define MACRO_SPOOL_SLOTS_H

#include <stdint.h>

// A slot whose two bytes are both nonzero is a pause: no key of a macro file
// has that form (a plain key has scan code 00h, an extended one character
// 00h). It waits (high - 1) * 255 + low ticks of 1/18.2 s.
const uint16_t kPauseMaxTicks = 0xFE * 0xFF + 0xFF;
inline bool slot_is_pause(uint16_t slot) { return (slot & 0xFF) != 0 && (slot >> 8) != 0; }
// For 1 to kPauseMaxTicks ticks; one unsigned 16-bit division gives both bytes.
inline uint16_t pause_slot(uint16_t ticks) {
  uint16_t before = static_cast<uint16_t>(ticks - 1);
  return static_cast<uint16_t>((before / 0xFFu + 1) << 8 | (before % 0xFFu + 1));
}
// (high - 1) * 255 + low is the word less its high byte and 255: no
// multiplication.
inline uint16_t pause_slot_ticks(uint16_t slot) { return static_cast<uint16_t>(slot - (slot >> 8) - 0xFF); }

// A wait for a text on the screen takes two slots of the pause form in a
// row, which no pause has (the pauses before one key are one slot): the
// ticks it may wait (its timeout), then the length of its text. The texts
// of all waits follow the last slot, one after the other, in their order.
// The waits before a key come before its pause: the pause counts from the
// moment the text showed.
const uint8_t kWaitTextMax = 80;
const uint16_t kSpoolMaxWaits = 32;
// 5 minutes, in ticks.
const uint16_t kWaitDefaultTicks = 5461;

#endif
