// The program segment prefix and the exit service of the simulated PC.
#include "platform/os_program.h"

#include "sim/sim_pc.h"

const uint8_t* os_command_tail() { return sim.psp_tail; }

void os_exit(uint8_t code) {
  sim_program_ended();
  throw SimExit{code};
}
