// The program segment prefix and the exit service of the simulated PC.
#include "platform/os_program.h"

#include "sim/sim_pc.h"

const uint8_t* os_command_tail() { return sim.psp_tail; }

uint8_t os_swap_break_checking(uint8_t checking) {
  uint8_t was = sim.break_checking;
  sim.break_checking = checking != 0;
  return was;
}

void os_exit(uint8_t code) {
  sim_program_ended();
  throw SimExit{code};
}
