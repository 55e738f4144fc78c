// The keyboard BIOS, int 16h.
#include "platform/key_bios.h"

// The asm loads AX itself (see os_files.cpp for why).
bool peek_key_word() {
  bool none_waiting;
  uint16_t ax;
  asm volatile("movw $0x0100, %%ax\n\tint $0x16" : "=a"(ax), "=@ccz"(none_waiting) : : "memory");
  return !none_waiting;
}

KeyWord take_key_word() {
  uint16_t ax;
  asm volatile("movw $0x0000, %%ax\n\tint $0x16" : "=a"(ax) : : "memory", "cc");
  return ax;
}
