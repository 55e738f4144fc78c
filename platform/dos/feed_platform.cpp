// InDOS and the interrupt flag on the PC; resident with the feeder.
#include "spooler/feed_platform.h"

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

uint16_t interrupts_save_off() {
  uint16_t flags;
  asm volatile("pushfw\n\tcli\n\tpopw %0" : "=r"(flags) : : "memory");
  return flags;
}

void interrupts_restore(uint16_t saved) { asm volatile("pushw %0\n\tpopfw" : : "r"(saved) : "memory", "cc"); }
