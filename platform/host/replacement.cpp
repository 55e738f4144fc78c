// Replacing a macro file on the host. A symbolic link stays a link: the
// file it leads to is replaced, through a new file in that file's own
// directory and rename(2), which puts it in place in one step. A path that
// is not a regular file (a device, a FIFO) is written in place and never
// removed. A replaced file keeps its permission bits.
#include "services/replacement.h"

#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

namespace {

std::string target;    // the path the macro goes to, links followed
std::string new_path;  // the new file beside it; empty when there is none

// The path a chain of symbolic links leads to; a link that points nowhere
// leads to the path it names, where the macro then goes. After 40 links
// the path is left as it is, and opening it fails.
std::string followed(const char* name) {
  std::string path = name;
  for (int links = 0; links < 40; ++links) {
    char to[PATH_MAX];
    ssize_t n = readlink(path.c_str(), to, sizeof to);
    if (n < 0 || n == static_cast<ssize_t>(sizeof to)) break;
    std::string next(to, static_cast<size_t>(n));
    size_t slash = path.rfind('/');
    path = next[0] == '/' || slash == std::string::npos ? next : path.substr(0, slash + 1) + next;
  }
  return path;
}

// A descriptor as a handle, or 0 for none (descriptor 0 is never a file
// this program opens: it is the caller's standard input).
uint16_t handle_of(int fd) {
  if (fd < 0) return 0;
  if (fd > 0xFFFF) {
    close(fd);
    return 0;
  }
  return static_cast<uint16_t>(fd);
}

void remove_new_file() {
  if (!new_path.empty()) unlink(new_path.c_str());
  new_path.clear();
}

}  // namespace

const char* replacement_holder;

// A host write raises no critical errors; there is nothing to answer.
void replacement_begin() {}
void replacement_reset() {}

uint16_t replacement_create(const char* name) {
  target = followed(name);
  new_path.clear();
  struct stat old;
  bool exists = stat(target.c_str(), &old) == 0;
  if (exists && !S_ISREG(old.st_mode)) return handle_of(open(target.c_str(), O_WRONLY | O_CLOEXEC));
  size_t slash = target.rfind('/');
  std::string directory = slash == std::string::npos ? "" : target.substr(0, slash + 1);
  for (unsigned attempt = 0; attempt < 100; ++attempt) {
    std::string path = directory + ".keymacro-" + std::to_string(getpid()) + "-" + std::to_string(attempt);
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0) return 0;
    new_path = path;
    if (exists) fchmod(fd, old.st_mode & 07777);
    uint16_t handle = handle_of(fd);
    if (handle == 0) remove_new_file();
    return handle;
  }
  return 0;
}

// In place (a device, a FIFO) there is nothing to put anywhere.
bool replacement_finish(const char*, const ByteView&, bool complete) {
  if (complete && (new_path.empty() || rename(new_path.c_str(), target.c_str()) == 0)) {
    new_path.clear();
    return true;
  }
  remove_new_file();
  return false;
}
