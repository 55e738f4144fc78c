// Replacing a macro file on the host. A symbolic link stays a link: the
// file it leads to is replaced, through a new file in that file's own
// directory and rename(2), which puts it in place in one step; a chain of
// more than 40 links (a loop) is refused. The new file is read back and
// synced before the rename, and its directory after it, so that a power
// cut leaves the old macro or the new one. A path that is not a regular
// file (a device, a FIFO) is written in place and never removed; a regular
// file is replaced wherever it lies, /dev/shm and /proc/self/cwd/... too.
// /dev/stdout, /dev/fd/N and /proc/self/fd/N are written through the
// program's own descriptor N, so that a redirection's file is appended to,
// not replaced. A FIFO no program reads is refused at once. A replaced
// file keeps its permission bits, its owner and group where the system
// lets this program give them (as root), its extended attributes, and
// exactly its ACL (none when it had none, whatever the directory's default
// ACL); set-user-ID and set-group-ID go only to the same owner and group.
// A mode, ACL or sync that fails fails the write. Other hard links of the
// old file keep the old macro.
#include "services/replacement.h"

#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "host/failure_reason.h"

namespace {

const int kLinksMax = 40;

std::string target;     // the path the macro goes to, links followed
std::string directory;  // its directory, "" for the working directory
std::string new_path;   // the new file's name beside it; empty while it has none
int kept_fd = -1;       // the new file, held open: a nameless one lives by it
bool in_place = false;  // the macro is written into the target itself

bool starts_with(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// The program's own descriptor that a name stands for (/dev/stdout, /dev/fd/1,
// /proc/self/fd/1), or -1.
int own_descriptor(const std::string& path) {
  if (path == "/dev/stdin") return 0;
  if (path == "/dev/stdout") return 1;
  if (path == "/dev/stderr") return 2;
  for (const char* prefix : {"/dev/fd/", "/proc/self/fd/"}) {
    if (!starts_with(path, prefix)) continue;
    const char* digits = path.c_str() + strlen(prefix);
    char* end = nullptr;
    long fd = strtol(digits, &end, 10);
    if (end != digits && *end == 0 && fd >= 0 && fd < INT_MAX) return static_cast<int>(fd);
  }
  return -1;
}

enum class Followed { kPath, kSystemName, kLoop };

// The path a chain of symbolic links leads to; a link that points nowhere
// leads to the path it names, where the macro then goes. The program's own
// descriptors stop the chain. Under /dev and /proc, where links name
// descriptors and kernel objects ("pipe:[7]"), what is there stops it too
// (the macro goes in place), but for a regular file, which the system
// resolves to its real path; and a chain longer than 40 links is a loop.
Followed follow(const char* name, std::string& path, int& descriptor) {
  path = name;
  for (int links = 0;; ++links) {
    descriptor = own_descriptor(path);
    if (descriptor >= 0) return Followed::kSystemName;
    if (starts_with(path, "/dev/") || starts_with(path, "/proc/")) {
      struct stat st;
      if (stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return Followed::kSystemName;
      char real[PATH_MAX];
      if (stat(path.c_str(), &st) == 0 && realpath(path.c_str(), real)) {
        path = real;
        return Followed::kPath;
      }
    }
    char to[PATH_MAX];
    ssize_t n = readlink(path.c_str(), to, sizeof to);
    if (n < 0 || n == static_cast<ssize_t>(sizeof to)) return Followed::kPath;
    if (links == kLinksMax) return Followed::kLoop;
    std::string next(to, static_cast<size_t>(n));
    size_t slash = path.rfind('/');
    path = next[0] == '/' || slash == std::string::npos ? next : path.substr(0, slash + 1) + next;
  }
}

// A descriptor as a handle, or 0 for none (descriptor 0 is never a file
// this program opens: it is the caller's standard input).
uint16_t handle_of(int fd) {
  if (fd < 0) {
    keep_failure_reason();
    return 0;
  }
  if (fd > 0xFFFF) {
    close(fd);
    return 0;
  }
  return static_cast<uint16_t>(fd);
}

void discard_new_file() {
  if (!new_path.empty()) unlink(new_path.c_str());
  new_path.clear();
  if (kept_fd >= 0) close(kept_fd);
  kept_fd = -1;
}

std::string directory_or_dot() { return directory.empty() ? "." : directory; }

const char kAccessAcl[] = "system.posix_acl_access";

// The names of a file's extended attributes (by descriptor when fd >= 0).
std::vector<std::string> attribute_names(int fd) {
  std::vector<std::string> list;
  ssize_t size = fd >= 0 ? flistxattr(fd, nullptr, 0) : listxattr(target.c_str(), nullptr, 0);
  if (size <= 0) return list;
  std::vector<char> names(static_cast<size_t>(size));
  size = fd >= 0 ? flistxattr(fd, names.data(), names.size()) : listxattr(target.c_str(), names.data(), names.size());
  for (ssize_t at = 0; at < size; at += static_cast<ssize_t>(strlen(names.data() + at)) + 1)
    list.push_back(names.data() + at);
  return list;
}

// The old file's owner and group (as root; a user gives only a group it is
// in), mode and extended attributes go to the new file; an owner or an
// attribute the system refuses is left as the new file has it. The mode is
// set after the owner (chown clears set-ID bits), and keeps set-user-ID or
// set-group-ID only where the new file's owner or group is the old one's.
// The access ACL is the old file's exactly: one the new file took from its
// directory's default ACL is removed when the old had none. False when the
// mode or the ACL could not be given: the new file might let others read.
bool carry_metadata(int fd, const struct stat& old) {
  // Refused, the new file keeps this program's owner and group.
  int refused = fchown(fd, geteuid() == 0 ? old.st_uid : static_cast<uid_t>(-1), old.st_gid);
  (void)refused;
  struct stat now;
  mode_t mode = old.st_mode & 07777;
  if (fstat(fd, &now) != 0 || now.st_uid != old.st_uid) mode &= ~static_cast<mode_t>(S_ISUID);
  if (fstat(fd, &now) != 0 || now.st_gid != old.st_gid) mode &= ~static_cast<mode_t>(S_ISGID);
  if (fchmod(fd, mode) != 0) return false;
  bool old_acl = false;
  for (const std::string& attribute : attribute_names(-1)) {
    bool acl = attribute == kAccessAcl;
    old_acl |= acl;
    ssize_t length = getxattr(target.c_str(), attribute.c_str(), nullptr, 0);
    std::vector<char> value(length < 0 ? 1 : static_cast<size_t>(length) + 1);
    if (length >= 0) length = getxattr(target.c_str(), attribute.c_str(), value.data(), value.size());
    bool set = length >= 0 && fsetxattr(fd, attribute.c_str(), value.data(), static_cast<size_t>(length), 0) == 0;
    if (acl && !set) return false;
  }
  if (old_acl) return true;
  for (const std::string& attribute : attribute_names(fd))
    if (attribute == kAccessAcl && fremovexattr(fd, kAccessAcl) != 0) return false;
  return true;
}

// A file with no name (O_TMPFILE) in the directory, which a machine that
// stops leaves nothing of; where the file system has none, a named one.
int create_new_file() {
  int fd = open(directory_or_dot().c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
  if (fd >= 0) return fd;
  for (unsigned attempt = 0; attempt < 100; ++attempt) {
    std::string path = directory + ".keymacro-" + std::to_string(getpid()) + "-" + std::to_string(attempt);
    fd = open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno == EEXIST) continue;
    if (fd >= 0) new_path = path;
    return fd;
  }
  return -1;
}

// The nameless file gets a free name beside the target, for the rename.
bool name_new_file() {
  if (!new_path.empty()) return true;
  std::string from = "/proc/self/fd/" + std::to_string(kept_fd);
  for (unsigned attempt = 0; attempt < 100; ++attempt) {
    std::string path = directory + ".keymacro-" + std::to_string(getpid()) + "-" + std::to_string(attempt);
    int linked = linkat(AT_FDCWD, from.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW);
    if (linked != 0 && errno == ENOENT) linked = linkat(kept_fd, "", AT_FDCWD, path.c_str(), AT_EMPTY_PATH);
    if (linked != 0 && errno == EEXIST) continue;
    if (linked != 0) return false;
    new_path = path;
    return true;
  }
  return false;
}

// Its length and bytes as written, and on the disk.
bool new_file_whole(const ByteView& written) {
  struct stat st;
  if (fstat(kept_fd, &st) != 0 || st.st_size != static_cast<off_t>(written.length)) return false;
  std::vector<uint8_t> back(written.length);
  ssize_t n = written.length == 0 ? 0 : pread(kept_fd, back.data(), back.size(), 0);
  if (n != static_cast<ssize_t>(written.length)) return false;
  if (written.length != 0 && memcmp(back.data(), written.data, written.length) != 0) return false;
  return fsync(kept_fd) == 0;
}

// The directory's entry for the renamed file, on the disk; a file system
// that has no sync for a directory says EINVAL, and has nothing to sync.
bool sync_directory() {
  int fd = open(directory_or_dot().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    keep_failure_reason();
    return false;
  }
  bool synced = fsync(fd) == 0 || errno == EINVAL;
  if (!synced) keep_failure_reason();
  close(fd);
  return synced;
}

// A file that is not regular, opened for writing in place. A FIFO that no
// program reads would hold the open forever: it is opened without waiting
// (ENXIO when no reader is there), and writes then wait as usual.
int open_in_place(const char* path) {
  int fd = open(path, O_WRONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd >= 0) {
    int flags = fcntl(fd, F_GETFL);
    if (flags < 0 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
      close(fd);
      return -1;
    }
  }
  return fd;
}

}  // namespace

const char* replacement_holder;

// A host write raises no critical errors; there is nothing to answer.
void replacement_begin() {}
void replacement_reset() {}

// The host's disks report a full disk at the write: length is not needed.
uint16_t replacement_create(const char* name, uint16_t) {
  discard_new_file();
  in_place = false;
  int descriptor = -1;
  Followed how = follow(name, target, descriptor);
  if (how == Followed::kLoop) {
    errno = ELOOP;
    keep_failure_reason();
    return 0;
  }
  if (how == Followed::kSystemName) {
    in_place = true;
    return handle_of(descriptor >= 0 ? fcntl(descriptor, F_DUPFD_CLOEXEC, 3) : open_in_place(target.c_str()));
  }
  // Only a file that is not there is made anew: one that can not be looked
  // at (ELOOP, EACCES, EIO) could be given a wider mode than it has.
  struct stat old;
  bool exists = stat(target.c_str(), &old) == 0;
  if (!exists && errno != ENOENT) {
    keep_failure_reason();
    return 0;
  }
  if (exists && !S_ISREG(old.st_mode)) {
    in_place = true;
    return handle_of(open_in_place(target.c_str()));
  }
  if (exists && ((old.st_mode & 0222) == 0 || access(target.c_str(), W_OK) != 0)) {
    if ((old.st_mode & 0222) == 0) errno = EACCES;
    keep_failure_reason();
    return 0;
  }
  size_t slash = target.rfind('/');
  directory = slash == std::string::npos ? "" : target.substr(0, slash + 1);
  int fd = create_new_file();
  if (fd < 0) {
    keep_failure_reason();
    return 0;
  }
  kept_fd = fcntl(fd, F_DUPFD_CLOEXEC, 3);
  if (kept_fd < 0 || (exists && !carry_metadata(fd, old))) {
    keep_failure_reason();
    close(fd);
    discard_new_file();
    return 0;
  }
  uint16_t handle = handle_of(fd);
  if (handle == 0) discard_new_file();
  return handle;
}

// In place (a device, a FIFO, a descriptor) there is nothing to put anywhere.
bool replacement_finish(const char*, const ByteView& written, bool complete) {
  if (in_place) return complete;
  if (!complete || kept_fd < 0 || !new_file_whole(written) || !name_new_file() ||
      rename(new_path.c_str(), target.c_str()) != 0) {
    if (complete) keep_failure_reason();
    discard_new_file();
    return false;
  }
  new_path.clear();
  discard_new_file();
  return sync_directory();
}
