// The keyboard BIOS services the key reader needs (int 16h on the PC).
#ifndef PLATFORM_KEY_BIOS_H
#define PLATFORM_KEY_BIOS_H

#include "common/key_types.h"

// True when a key word waits in the BIOS buffer; nothing is removed (16h/01h).
bool peek_key_word();
// Waits for a key word, removes it from the BIOS buffer and returns it (16h/00h).
KeyWord take_key_word();

#endif
