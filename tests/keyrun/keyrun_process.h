// keyrun run as a program for its tests: exact arguments, an environment
// of the test's choice, its output and exit status, and how long it took.
#ifndef TESTS_KEYRUN_KEYRUN_PROCESS_H
#define TESTS_KEYRUN_KEYRUN_PROCESS_H

#include <sys/types.h>

#include <string>
#include <vector>

struct KeyrunRun {
  int exit_code;    // -1 when it ended by a signal
  int signal;       // the signal that ended it, or 0
  std::string out;
  std::string err;
  double seconds;
};

// A scratch folder for one test, removed with it; TMPDIR of each keyrun
// run points into tmp(), so that a run folder left behind shows there.
class Scratch {
 public:
  Scratch();
  ~Scratch();
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;
  const std::string& path() const { return path_; }
  std::string tmp() const { return path_ + "/tmp"; }
  // The entries of tmp() (what keyrun left there).
  std::vector<std::string> left_in_tmp() const;

 private:
  std::string path_;
};

// Starts keyrun with the arguments in folder cwd; environment: PATH (as
// given), TMPDIR, and the extra "NAME=VALUE" entries, nothing else (so no
// DISPLAY). stdout and stderr go to files under the scratch folder.
pid_t start_keyrun(const Scratch& scratch, const std::string& cwd, const std::vector<std::string>& args,
                   const std::string& path, const std::vector<std::string>& extra = {});
// Waits for it and reads what it wrote.
KeyrunRun finish_keyrun(const Scratch& scratch, pid_t pid, double started);
// Both in one.
KeyrunRun run_keyrun(const Scratch& scratch, const std::string& cwd, const std::vector<std::string>& args,
                     const std::string& path, const std::vector<std::string>& extra = {});

double monotonic_seconds();
std::string read_text(const std::string& path);
void write_text(const std::string& path, const std::string& text);
bool process_exists(pid_t pid);

#endif
