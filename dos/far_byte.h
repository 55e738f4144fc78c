// One byte of another segment, through ES with a segment override (gcc
// assumes ES = DS elsewhere, so ES is put back). "asm inline": gcc counts
// it as small when it decides what to inline.
#ifndef PLATFORM_DOS_FAR_BYTE_H
#define PLATFORM_DOS_FAR_BYTE_H

#include <stdint.h>

inline uint8_t far_byte(uint16_t segment, uint16_t offset) {
  uint8_t value;
  asm inline volatile("pushw %%es\n\tmovw %1, %%es\n\tmovb %%es:(%2), %0\n\tpopw %%es"
               : "=q"(value)
               : "r"(segment), "b"(offset)
               : "memory");
  return value;
}

#endif
