// Running one of the programs on the simulated PC, as DOS starts a program
// in a fresh image: the tests and fuzz targets start every run here.
#ifndef TESTS_UNIT_SIM_RUN_H
#define TESTS_UNIT_SIM_RUN_H

#include "sim/sim_pc.h"

// Runs a main routine to its end and returns the exit code. The file
// services start with every file number free, as in a program just loaded;
// a main routine that returns instead of ending the program throws SimHang.
int sim_run(void (*main_routine)());

#endif
