#include "tests/unit/sim_run.h"

#include "services/files.h"

int sim_run(void (*main_routine)()) {
  files_reset();
  try {
    main_routine();
  } catch (const SimExit& exit) {
    return exit.code;
  }
  throw SimHang("the main routine returned instead of ending the program");
}
