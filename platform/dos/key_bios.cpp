// The keyboard BIOS, int 16h.
#include "recorder/key_bios.h"

bool peek_key_word() {
  bool none_waiting;
  uint16_t ax = 0x0100;
  asm volatile("int $0x16" : "+a"(ax), "=@ccz"(none_waiting) : : "memory");
  return !none_waiting;
}

KeyWord take_key_word() {
  uint16_t ax = 0x0000;
  asm volatile("int $0x16" : "+a"(ax) : : "memory", "cc");
  return ax;
}
