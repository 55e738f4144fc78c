#include "common/packed_text.h"

// The unpacker is a few instructions of assembly: the same loop in C++
// costs the DOS programs more than twice its bytes. The simulated PC runs
// the very same instructions, 64-bit wide only where they hold an address,
// so the host tests check the code the DOS programs run. A pair is looked
// up with XLAT, BX pointing two bytes before the pair table (pair n is at
// 2n-2). Each copy's source is computed in DX and swapped into SI for the
// string move. The asm writes only the low 16 bits of AX and CX, which the
// 64-bit build zeroes first because it then uses RAX in an address and RCX
// as the count.
#if defined(__x86_64__)
#define PT_ADDRESS(reg) "%%r" reg
#elif defined(__i386__)
// The DOS build (-m16): addresses are 16-bit offsets in the program's segment.
#define PT_ADDRESS(reg) "%%" reg
#else
#error "the unpacker is x86 assembly"
#endif

// Labels: 1 takes the next item, 5 stores AL, 4 writes a pair, 2 makes a
// copy, 3 is the end.
#define PT_UNPACK_LOOP                                  \
  "1:\n\t"                                              \
  "lodsb\n\t"                                           \
  "test %%al, %%al\n\t"                                 \
  "jz 3f\n\t"                                           \
  "js 2f\n\t"                                           \
  "cmp $0x20, %%al\n\t"                                 \
  "jb 4f\n"                                             \
  "5:\n\t"                                              \
  "stosb\n\t"                                           \
  "jmp 1b\n"                                            \
  "4:\n\t"                                              \
  "add %%al, %%al\n\t"                                  \
  "mov %%al, %%ah\n\t"                                  \
  "xlatb\n\t"                                           \
  "stosb\n\t"                                           \
  "mov %%ah, %%al\n\t"                                  \
  "inc %%al\n\t"                                        \
  "xlatb\n\t"                                           \
  "jmp 5b\n"                                            \
  "2:\n\t"                                              \
  "mov %%al, %%ah\n\t"                                  \
  "lodsb\n\t"                                           \
  "mov %%ax, %%cx\n\t"                                  \
  "shr $11, %%cx\n\t"                                   \
  "sub $13, %%cx\n\t"                                   \
  "and $7, %%ah\n\t"                                    \
  "mov " PT_ADDRESS("di") ", " PT_ADDRESS("dx") "\n\t"  \
  "sub " PT_ADDRESS("ax") ", " PT_ADDRESS("dx") "\n\t"  \
  "xchg " PT_ADDRESS("dx") ", " PT_ADDRESS("si") "\n\t" \
  "rep movsb\n\t"                                       \
  "mov " PT_ADDRESS("dx") ", " PT_ADDRESS("si") "\n\t"  \
  "jmp 1b\n"                                            \
  "3:"

// 1LLLLDDD DDDDDDDD in AX: CX = AX >> 11 is 16 + L, so the count L + 3 is
// CX - 13, and clearing the flag and L from AH leaves D.
uint8_t* unpack_text(const uint8_t* packed, const uint8_t* pairs, uint8_t* out) {
  uintptr_t pair_base = reinterpret_cast<uintptr_t>(pairs) - 2;
#if defined(__x86_64__)
  uintptr_t word = 0;
  uintptr_t count = 0;
  uintptr_t source;
  asm volatile(PT_UNPACK_LOOP
               : "+S"(packed), "+D"(out), "+a"(word), "+c"(count), "=&d"(source)
               : "b"(pair_base)
               : "memory", "cc");
#else
  uint16_t word;
  uint16_t count;
  uint16_t source;
  asm volatile(PT_UNPACK_LOOP
               : "+S"(packed), "+D"(out), "=&a"(word), "=&c"(count), "=&d"(source)
               : "b"(pair_base)
               : "memory", "cc");
#endif
  return out;
}
