// keyrun's private folder for one run (mkdtemp under TMPDIR or /tmp): the
// DOS drive of its own files, DOSBox's config, its home and its output.
// Nothing of a run is written anywhere else but the program's own files.
#ifndef PLATFORM_HOST_RUN_FOLDER_H
#define PLATFORM_HOST_RUN_FOLDER_H

#include <string>

// Makes a new folder and its "drive" and "home" folders; "" when it can not.
std::string make_run_folder();
// Removes the folder and all it holds (symbolic links are removed, never
// followed).
void remove_run_folder(const std::string& folder);

// The whole file; false when it can not be read.
bool read_file(const std::string& path, std::string& bytes);
// Creates or replaces the file with the bytes; false when that fails.
bool write_file(const std::string& path, const std::string& bytes);

// The folder the running program lies in (from /proc/self/exe), or "".
std::string program_folder();

#endif
