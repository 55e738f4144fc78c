// keyrun's DOSBox: a child process started without a shell, in a process
// group of its own, and ended with that group at keyrun's time limit or
// when keyrun itself is asked to stop (SIGINT, SIGTERM, SIGHUP).
#ifndef PLATFORM_HOST_DOSBOX_CHILD_H
#define PLATFORM_HOST_DOSBOX_CHILD_H

#include <string>
#include <vector>

// The path of the program on PATH, or "" when there is none.
std::string find_on_path(const std::string& name);

// From here on, SIGINT, SIGTERM and SIGHUP are noted rather than ending
// keyrun at once, so that it can end the child and remove its folder.
void note_stop_signals();
// The signal noted, or 0.
int stop_signal_noted();
// Ends keyrun by the signal noted, as if it had not been caught.
[[noreturn]] void end_by_stop_signal();

enum ChildEnd { kChildExited, kChildTimeLimit, kChildStopSignal, kChildNotStarted };

// Runs the program (argv[0] a path) with the variables set over keyrun's
// environment ("NAME=VALUE"), standard input from /dev/null, standard
// output and error into the log file. Waits until it ends or until
// limit_seconds pass or a stop signal is noted; then its whole process
// group is killed and waited for. Nothing of it runs on after the return.
ChildEnd run_child(const std::vector<std::string>& argv, const std::vector<std::string>& variables,
                   const std::string& log, long limit_seconds);

#endif
