// DOS console input, int 21h.
#include "platform/os_console.h"

void os_line_input(uint8_t* buffer) {
  uint16_t ax;
  asm volatile("movw $0x0A00, %%ax\n\tint $0x21" : "=a"(ax) : "d"(buffer) : "memory", "cc");
}

// Direct console input: ZF set means no character was waiting.
bool os_console_poll(uint8_t& character) {
  uint16_t ax;
  uint16_t dx;
  bool none_waiting;
  asm volatile("movw $0x0600, %%ax\n\tmovw $0x00FF, %%dx\n\tint $0x21"
               : "=a"(ax), "=d"(dx), "=@ccz"(none_waiting)
               :
               : "memory");
  if (none_waiting) return false;
  character = static_cast<uint8_t>(ax);
  return true;
}

// One loop of direct console input with DL = FFh throughout, which DOS
// keeps; AH is set again before each call, since DOS promises only AL.
void os_console_wait_key() {
  uint16_t ax;
  uint16_t dx;
  asm volatile(
      "movw $0x00FF, %%dx\n"
      "1:\n\t"
      "movb $0x06, %%ah\n\t"
      "int $0x21\n\t"
      "jz 1b\n\t"
      "testb %%al, %%al\n\t"
      "jnz 2f\n\t"
      "movb $0x06, %%ah\n\t"
      "int $0x21\n"
      "2:"
      : "=a"(ax), "=d"(dx)
      :
      : "memory", "cc");
}
