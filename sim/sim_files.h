// Directory helpers of the simulated DOS file system.
#ifndef PLATFORM_SIM_SIM_FILES_H
#define PLATFORM_SIM_SIM_FILES_H

#include <string>

// The directory part of a path ("" for the root).
std::string sim_parent(const std::string& path);
bool sim_directory_exists(const std::string& path);

#endif
