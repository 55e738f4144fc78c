// InDOS on the PC; resident with the feeder. KEYSPOOL finds the flag
// (int 21h 34h) before it goes resident.
#include "platform/dos_state.h"

#include "platform/dos/spool_layout.h"

uint16_t indos_offset;
uint16_t indos_segment;

bool dos_busy() {
  uint8_t busy;
  asm volatile("pushw %%es\n\tmovw %1, %%es\n\tmovb %%es:(%2), %0\n\tpopw %%es"
               : "=q"(busy)
               : "r"(indos_segment), "b"(indos_offset)
               : "memory");
  return busy != 0;
}
