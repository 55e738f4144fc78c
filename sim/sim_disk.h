// Critical disk errors on the simulated PC: raised inside a chosen call,
// or by any call that names drive A: while its door is open, and handed to
// the installed critical-error handler as DOS does.
#ifndef PLATFORM_SIM_SIM_DISK_H
#define PLATFORM_SIM_SIM_DISK_H

#include <string>

#include "platform/os_files.h"

// Counts a disk call and raises a critical error in it when one is due.
// Returns false when none was raised; else true, with ignored telling
// whether the handler answered ignore (the call then claims success).
bool sim_critical_error_in(const std::string& call, const char* name, bool& ignored);

// Counts a file call against the fail countdown and then, for a call that
// reaches the disk, against the critical error: true when the call is to
// fail, with DOS's error code in error. A critical error answered retry
// lets the call go on; DOS's own handler answered abort ends the program
// (DOS gives exit code 0).
bool sim_file_call_fails(const std::string& call, const char* name, bool reaches_disk, uint16_t& error);
// A DOS call's check for Ctrl+C: a Ctrl+C typed before ends the program
// here when DOS checks at this call (a console call, or any with BREAK ON).
void sim_check_ctrl_c(bool console_call);

#endif
