// InDOS and the interrupt flag of the simulated PC.
#include "spooler/feed_platform.h"

#include "platform/sim/sim_pc.h"
#include "platform/sim/sim_spool.h"

bool dos_busy() { return sim_spool.in_dos != 0; }

uint16_t interrupts_save_off() {
  uint16_t saved = sim.interrupts_enabled ? 1 : 0;
  sim.interrupts_enabled = false;
  return saved;
}

void interrupts_restore(uint16_t saved) { sim.interrupts_enabled = saved != 0; }
