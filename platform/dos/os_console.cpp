// DOS console input, int 21h.
#include "services/os_console.h"

void os_line_input(uint8_t* buffer) {
  uint16_t ax = 0x0A00;
  asm volatile("int $0x21" : "+a"(ax) : "d"(buffer) : "memory", "cc");
}

// Direct console input: ZF set means no character was waiting.
bool os_console_poll(uint8_t& character) {
  uint16_t ax = 0x0600;
  uint16_t dx = 0x00FF;
  bool none_waiting;
  asm volatile("int $0x21\n\tsetz %1" : "+a"(ax), "=q"(none_waiting) : "d"(dx) : "memory", "cc");
  if (none_waiting) return false;
  character = static_cast<uint8_t>(ax);
  return true;
}
