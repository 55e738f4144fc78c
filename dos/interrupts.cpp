// The interrupt flag on the PC. "asm inline": gcc counts each as the one
// instruction or two it is, and inlines it where it is called.
#include "platform/interrupts.h"

void interrupts_off() { asm inline volatile("cli" ::: "memory"); }

void interrupts_on() { asm inline volatile("sti" ::: "memory"); }

uint16_t interrupts_save_off() {
  uint16_t flags;
  asm inline volatile("pushfw\n\tcli\n\tpopw %0" : "=r"(flags) : : "memory");
  return flags;
}

void interrupts_restore(uint16_t saved) { asm inline volatile("pushw %0\n\tpopfw" : : "r"(saved) : "memory", "cc"); }
