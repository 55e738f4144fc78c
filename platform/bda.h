// The BIOS data area at segment 0040h, as the keyboard services need it.
// On the PC these reach 0040:offset; on the simulated PC a 40h-byte image.
#ifndef PLATFORM_BDA_H
#define PLATFORM_BDA_H

#include <stdint.h>

// Offsets within segment 0040h.
const uint16_t kBdaKeyboardStatus = 0x17;  // 40:17 keyboard status byte
const uint16_t kBdaTypeAheadHead = 0x1A;   // 40:1A next key word the BIOS hands out
const uint16_t kBdaTypeAheadTail = 0x1C;   // 40:1C slot where the next key is stored
const uint16_t kBdaTypeAheadStart = 0x1E;  // 40:1E first of the 16 ring slots
const uint16_t kBdaTypeAheadEnd = 0x3E;    // 40:3E one past the last slot
const uint16_t kBdaRingStart = 0x80;       // 40:80 offset of the ring's first slot (AT BIOS)
const uint16_t kBdaRingEnd = 0x82;         // 40:82 offset one past its last slot (AT BIOS)
const uint16_t kBdaVideoRows = 0x84;       // 40:84 rows on screen minus one (EGA and later)
const uint16_t kBdaTicks = 0x6C;           // 40:6C timer ticks since midnight

const uint8_t kStatusCapsLock = 0x40;
const uint8_t kStatusNumLock = 0x20;

// Returns the byte at the offset.
uint8_t bda_read_byte(uint16_t offset);
// Stores a byte at the offset.
void bda_write_byte(uint16_t offset, uint8_t value);
// Returns the word at the offset, low byte first.
uint16_t bda_read_word(uint16_t offset);
// Stores a word at the offset, low byte first.
void bda_write_word(uint16_t offset, uint16_t value);
// byte := (byte AND keep_mask) OR set_bits in one step no interrupt can split;
// interrupts stay as they are. One step is one AND or one OR, so an update
// either clears bits (set_bits 00h) or sets them (keep_mask FFh), never both.
void bda_update_byte(uint16_t offset, uint8_t keep_mask, uint8_t set_bits);

#endif
