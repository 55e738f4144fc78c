// The interrupt flag of the simulated PC.
#include "platform/interrupts.h"

#include "sim/sim_pc.h"

void interrupts_off() { sim.interrupts_enabled = false; }
void interrupts_on() { sim.interrupts_enabled = true; }

uint16_t interrupts_save_off() {
  uint16_t saved = sim.interrupts_enabled ? 1 : 0;
  sim.interrupts_enabled = false;
  return saved;
}

void interrupts_restore(uint16_t saved) { sim.interrupts_enabled = saved != 0; }
