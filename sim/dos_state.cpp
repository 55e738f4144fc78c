// InDOS and the critical-error flag of the simulated PC.
#include "platform/dos_state.h"

#include "sim/sim_spool.h"

bool dos_busy() { return sim_spool.in_dos != 0; }

bool dos_critical_error() { return sim_spool.critical_error != 0; }
