// The scan code a US keyboard gives with each character code 01h-7Fh, as
// the BIOS stores it in the type-ahead ring: KEYSPOOL hands plain keys out
// as a keyboard would.
#ifndef KEYBOARD_US_SCAN_CODES_H
#define KEYBOARD_US_SCAN_CODES_H

#include "common/key_types.h"

extern const uint8_t kUsScanCodes[0x80];

// A plain key of a macro file (scan code 00h) with the scan code of its
// character: Enter 1C0Dh, `a` 1E61h, Ctrl+A 1E01h. Characters 80h-FFh (the
// BIOS gives them with 00h for Alt+keypad) and extended keys stay as they are.
inline KeyWord us_key_word(KeyWord word) {
  return word < 0x80 ? static_cast<KeyWord>(word | kUsScanCodes[word] << 8) : word;
}

#endif
