/*
 * Gives each test a private folder, starts the program under test as a child process with a chosen
 * environment, and collects what came of it. start_keyrun sends the child's output to two files in
 * the Scratch folder, and finish_keyrun reads them back once the child has ended, so both calls
 * need the same Scratch, still alive. A second start with that Scratch truncates the files, so one
 * run has to be finished before the next begins.
 */
#include "tests/keyrun/keyrun_process.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

Scratch::Scratch() {
  char pattern[] = "/tmp/keyrun-test.XXXXXX";
  if (!mkdtemp(pattern)) throw std::runtime_error("no scratch folder");
  path_ = pattern;
  // TMPDIR gets a folder of its own, so keyrun.out and keyrun.err, which lie directly in path_,
  // don't turn up in left_in_tmp().
  mkdir(tmp().c_str(), 0700);
}

Scratch::~Scratch() {
  std::string command = "rm -rf '" + path_ + "'";
  if (system(command.c_str()) != 0) fprintf(stderr, "could not remove %s\n", path_.c_str());
}

std::vector<std::string> Scratch::left_in_tmp() const {
  std::vector<std::string> names;
  DIR* d = opendir(tmp().c_str());
  // A made-up entry, so that a test expecting an empty list fails when the folder itself is gone.
  if (!d) return {"(no tmp folder)"};
  while (struct dirent* e = readdir(d))
    if (std::string(e->d_name) != "." && std::string(e->d_name) != "..") names.push_back(e->d_name);
  closedir(d);
  return names;
}

double monotonic_seconds() {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) + t.tv_nsec / 1e9;
}

std::string read_text(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void write_text(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

// A zombie (ended, not yet reaped by whoever inherited it) runs no more.
bool process_exists(pid_t pid) {
  std::string stat = read_text("/proc/" + std::to_string(pid) + "/stat");
  // The program's name stands in parentheses and may itself hold blanks or ')', so the last ')'
  // counts; the state letter is two bytes on. A process that is gone has no stat file, which reads
  // as "" and gives false.
  size_t close = stat.rfind(')');
  return close != std::string::npos && close + 2 < stat.size() && stat[close + 2] != 'Z';
}

pid_t start_keyrun(const Scratch& scratch, const std::string& cwd, const std::vector<std::string>& args,
                   const std::string& path, const std::vector<std::string>& extra) {
  std::vector<std::string> env = {"PATH=" + path, "TMPDIR=" + scratch.tmp()};
  env.insert(env.end(), extra.begin(), extra.end());
  std::vector<std::string> argv = {KEYRUN_PROGRAM};
  argv.insert(argv.end(), args.begin(), args.end());
  std::string out = scratch.path() + "/keyrun.out", err = scratch.path() + "/keyrun.err";
  pid_t pid = fork();
  if (pid == 0) {
    std::vector<char*> a, e;
    for (std::string& s : argv) a.push_back(&s[0]);
    a.push_back(nullptr);
    for (std::string& s : env) e.push_back(&s[0]);
    e.push_back(nullptr);
    int o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    int r = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    int n = open("/dev/null", O_RDONLY);
    // chdir comes before execve, so a relative KEYRUN_PROGRAM would be looked up from cwd. Exit
    // code 126 tells a failed set-up from 127, a failed execve.
    if (o < 0 || r < 0 || n < 0 || dup2(o, 1) < 0 || dup2(r, 2) < 0 || dup2(n, 0) < 0 || chdir(cwd.c_str()) != 0)
      _exit(126);
    execve(a[0], a.data(), e.data());
    _exit(127);
  }
  return pid;
}

KeyrunRun finish_keyrun(const Scratch& scratch, pid_t pid, double started) {
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
  }
  KeyrunRun run;
  run.seconds = monotonic_seconds() - started;
  run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  run.out = read_text(scratch.path() + "/keyrun.out");
  run.err = read_text(scratch.path() + "/keyrun.err");
  return run;
}

KeyrunRun run_keyrun(const Scratch& scratch, const std::string& cwd, const std::vector<std::string>& args,
                     const std::string& path, const std::vector<std::string>& extra) {
  // Taken before the fork, so that seconds includes starting the process.
  double started = monotonic_seconds();
  return finish_keyrun(scratch, start_keyrun(scratch, cwd, args, path, extra), started);
}
