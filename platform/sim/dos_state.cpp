// InDOS of the simulated PC.
#include "platform/dos_state.h"

#include "platform/sim/sim_spool.h"

bool dos_busy() { return sim_spool.in_dos != 0; }
