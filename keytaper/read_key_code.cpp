/*
 * Turns one freshly typed BIOS key word into a signed code.
 */
#include "keytaper/keytaper.h"
#include "platform/key_bios.h"

KeyCode read_key_code() {
  while (peek_key_word()) take_key_word();
  KeyWord word = take_key_word();
  uint8_t character = static_cast<uint8_t>(word & 0xFF);
  if (character != 0) return character;
  // F1, word 3B00h, gives -59.
  return static_cast<KeyCode>(-static_cast<int16_t>(word >> 8));
}
