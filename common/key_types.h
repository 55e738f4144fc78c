// The two ways a key travels through the system.
#ifndef COMMON_KEY_TYPES_H
#define COMMON_KEY_TYPES_H

#include <stdint.h>

// One entry of the BIOS type-ahead ring: character code in the low byte,
// scan code in the high byte.
typedef uint16_t KeyWord;

// What the recorder reads: 1 to 255 a character code, -255 to 0 a negated
// scan code (0 for the key word 0000h).
typedef int16_t KeyCode;

#endif
