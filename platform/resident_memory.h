// The memory KEYSPOOL's feeder plays from: the slots and the waits' texts,
// by their offsets in the resident copy's segment (on the PC the program's
// own data segment; the copy's block on the simulated PC). Offsets are
// 16-bit, as the feeder keeps them: on the PC they are near addresses.
#ifndef PLATFORM_RESIDENT_MEMORY_H
#define PLATFORM_RESIDENT_MEMORY_H

#include <stdint.h>

// The word at that offset; changes nothing.
uint16_t resident_word(uint16_t at);

#endif
