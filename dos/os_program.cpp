// The program segment prefix and the end of the program, int 21h.
#include "platform/os_program.h"

namespace {

const uint16_t kCommandTailOffset = 0x80;  // PSP:80h count byte, then the tail

}  // namespace

const uint8_t* os_command_tail() {
  // The PSP shares the program's segment: offset 80h is a plain near pointer.
  const uint8_t* tail;
  asm("" : "=r"(tail) : "0"(static_cast<uintptr_t>(kCommandTailOffset)));
  return tail;
}

// 3300h gives the setting in DL, 3301h sets it from DL: one exchange
// between the two calls.
uint8_t os_swap_break_checking(uint8_t checking) {
  uint16_t bx = checking;
  asm volatile("movw $0x3300, %%ax\n\tint $0x21\n\txchgb %%dl, %%bl\n\tmovw $0x3301, %%ax\n\tint $0x21"
               : "+b"(bx)
               :
               : "ax", "dx", "memory", "cc");
  return static_cast<uint8_t>(bx);
}

// The asm loads AX itself (see os_files.cpp for why).
void os_exit(uint8_t code) {
  uint16_t ax = static_cast<uint16_t>(0x4C00 | code);
  asm volatile("movw %w[ax], %%ax\n\tint $0x21" : : [ax] "g"(ax) : "ax", "memory");
  __builtin_unreachable();
}
