// The feeder's memory on the PC: near addresses in DS, read through a
// 16-bit register (gcc would form a 32-bit address, which costs prefixes
// in 16-bit code). Compiled for KEYSPOOL's start of the feeding and, from
// spool_resident.cpp (which defines RESIDENT_MEMORY_INLINE inline), into
// the resident part, inline.
#include "platform/resident_memory.h"

#ifndef RESIDENT_MEMORY_INLINE
#define RESIDENT_MEMORY_INLINE
#endif

RESIDENT_MEMORY_INLINE uint16_t resident_word(uint16_t at) {
  uint16_t word;
  asm inline volatile("movw (%1), %0" : "=r"(word) : "bSD"(at) : "memory");
  return word;
}
