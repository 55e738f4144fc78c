// The interrupt flag on the PC.
#include "platform/interrupts.h"

void interrupts_off() { asm volatile("cli" ::: "memory"); }

void interrupts_on() { asm volatile("sti" ::: "memory"); }

uint16_t interrupts_save_off() {
  uint16_t flags;
  asm volatile("pushfw\n\tcli\n\tpopw %0" : "=r"(flags) : : "memory");
  return flags;
}

void interrupts_restore(uint16_t saved) { asm volatile("pushw %0\n\tpopfw" : : "r"(saved) : "memory", "cc"); }
