// The BIOS data area, reached through ES = 0040h with a segment override.
// ES is saved and restored around each access, because gcc assumes ES = DS
// (string instructions) everywhere else; "pushw $0x40; popw %es" loads the
// segment without taking a general register.
//
// Each accessor names the byte or word as a memory operand at the offset,
// so the compiler encodes a constant offset in the instruction itself; the
// asm text puts the ES override in front of it.
#include "platform/bda.h"

// "asm inline" tells gcc each accessor costs little, so it inlines them
// where they are called in one translation unit (KEYSPOOL's resident
// part). Once inlined, gcc sees a constant offset used as a pointer and
// takes it for an object of size 0: -Warray-bounds does not apply to
// these addresses of another segment.
#pragma GCC diagnostic ignored "-Warray-bounds"

// KEYSPOOL's resident translation unit defines BDA_IN_FS: its entry stubs
// load FS with 0040h around every call, and its copies of the accessors
// (renamed there, apart from the program's, and inline) take the override alone.
#ifdef BDA_IN_FS
#define BDA_ENTER ""
#define BDA_LEAVE ""
#define BDA_SEGMENT "%%fs:"
#define BDA_ACCESSOR __attribute__((always_inline)) inline
#else
#define BDA_ENTER "pushw %%es\n\tpushw $0x40\n\tpopw %%es\n\t"
#define BDA_LEAVE "\n\tpopw %%es"
#define BDA_SEGMENT "%%es:"
#define BDA_ACCESSOR
#endif

namespace {

// The location at the offset as the compiler addresses it (DS-relative);
// only ever used under the ES override.
inline volatile uint8_t& bda_byte(uint16_t offset) {
  return *reinterpret_cast<volatile uint8_t*>(static_cast<uintptr_t>(offset));
}
inline volatile uint16_t& bda_word(uint16_t offset) {
  return *reinterpret_cast<volatile uint16_t*>(static_cast<uintptr_t>(offset));
}

}  // namespace

uint8_t bda_read_byte(uint16_t offset) {
  uint8_t value;
  asm inline volatile(BDA_ENTER "movb " BDA_SEGMENT "%1, %0" BDA_LEAVE : "=q"(value) : "m"(bda_byte(offset)) : "memory");
  return value;
}

void bda_write_byte(uint16_t offset, uint8_t value) {
  asm inline volatile(BDA_ENTER "movb %1, " BDA_SEGMENT "%0" BDA_LEAVE : "=m"(bda_byte(offset)) : "qi"(value) : "memory");
}

uint16_t bda_read_word(uint16_t offset) {
  uint16_t value;
  asm inline volatile(BDA_ENTER "movw " BDA_SEGMENT "%1, %0" BDA_LEAVE : "=r"(value) : "m"(bda_word(offset)) : "memory");
  return value;
}

// One 16-bit store: the keyboard interrupt never sees half a word. An
// offset known only at run time goes through BX, SI or DI: gcc would form the
// address in a 32-bit register, which costs prefixes in 16-bit code.
BDA_ACCESSOR void bda_write_word(uint16_t offset, uint16_t value) {
  if (__builtin_constant_p(offset)) {
    asm inline volatile(BDA_ENTER "movw %1, " BDA_SEGMENT "%0" BDA_LEAVE : "=m"(bda_word(offset)) : "ri"(value) : "memory");
  } else {
    asm inline volatile(BDA_ENTER "movw %1, " BDA_SEGMENT "(%0)" BDA_LEAVE : : "bSD"(offset), "ri"(value) : "memory");
  }
}

// AND and OR each read, change and write the byte in one instruction, which
// an interrupt cannot split. A lock switch only clears bits (no set bits) or
// only sets them (keep mask FFh), so it is exactly one AND or one OR on the
// byte; the keyboard interrupt's own changes to the other bits are never
// lost.
void bda_update_byte(uint16_t offset, uint8_t keep_mask, uint8_t set_bits) {
  volatile uint8_t& status = bda_byte(offset);
  if (set_bits == 0x00) {
    asm inline volatile(BDA_ENTER "andb %1, " BDA_SEGMENT "%0" BDA_LEAVE : "+m"(status) : "qi"(keep_mask) : "memory", "cc");
  } else {
    asm inline volatile(BDA_ENTER "orb %1, " BDA_SEGMENT "%0" BDA_LEAVE : "+m"(status) : "qi"(set_bits) : "memory", "cc");
  }
}
