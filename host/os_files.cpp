// The handle file services on the host, through POSIX file descriptors. A
// failure returns false with the DOS error code that fits the host's errno.
#include "platform/os_files.h"

#include "host/failure_reason.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool fail(uint16_t& out) {
  keep_failure_reason();
  switch (errno) {
    case ENOENT: out = kErrorFileNotFound; break;
    case ENOTDIR: out = kErrorPathNotFound; break;
    case EMFILE: case ENFILE: out = kErrorTooManyOpenFiles; break;
    default: out = kErrorAccessDenied; break;
  }
  return false;
}

bool open_with(const char* name, int flags, uint16_t& handle_or_error) {
  int fd;
  do fd = open(name, flags | O_CLOEXEC, 0666);
  while (fd < 0 && errno == EINTR);
  if (fd < 0) return fail(handle_or_error);
  if (fd > 0xFFFF) {
    close(fd);
    errno = EMFILE;
    return fail(handle_or_error);
  }
  handle_or_error = static_cast<uint16_t>(fd);
  return true;
}

}  // namespace

bool os_open_read_write(const char* name, uint16_t& handle_or_error) {
  return open_with(name, O_RDWR, handle_or_error);
}

bool os_open_read_only(const char* name, uint16_t& handle_or_error) {
  return open_with(name, O_RDONLY, handle_or_error);
}

bool os_create(const char* name, uint16_t& handle_or_error) {
  return open_with(name, O_RDWR | O_CREAT | O_TRUNC, handle_or_error);
}

bool os_delete(const char* name) { return unlink(name) == 0; }

bool os_device_info(uint16_t handle, uint16_t& info_or_error) {
  struct stat st;
  if (fstat(handle, &st) != 0) return fail(info_or_error);
  info_or_error = S_ISCHR(st.st_mode) ? kDeviceInfoIsDevice : 0;
  return true;
}

bool os_close(uint16_t handle) {
  if (close(handle) == 0) return true;
  keep_failure_reason();
  return false;
}

// As on DOS, the offset counts from the start unsigned, and from the
// current position or the end as a signed 32-bit number.
bool os_seek(uint16_t handle, uint32_t offset, uint8_t origin, uint32_t& position) {
  static const int kWhence[] = {SEEK_SET, SEEK_CUR, SEEK_END};
  if (origin > kSeekFromEnd) return false;
  off_t distance = origin == kSeekFromStart ? static_cast<off_t>(offset) : static_cast<off_t>(static_cast<int32_t>(offset));
  off_t result = lseek(handle, distance, kWhence[origin]);
  if (result < 0) {
    uint16_t error = 0;
    fail(error);
    position = error;
    return false;
  }
  position = result > 0xFFFFFFFF ? 0xFFFFFFFF : static_cast<uint32_t>(result);
  return true;
}

// Reads until the count is reached or the file ends, as DOS does in one call.
bool os_read(uint16_t handle, uint8_t* address, uint16_t count, uint16_t& count_or_error) {
  uint16_t done = 0;
  while (done < count) {
    ssize_t n = read(handle, address + done, count - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return fail(count_or_error);
    if (n == 0) break;
    done = static_cast<uint16_t>(done + n);
  }
  count_or_error = done;
  return true;
}

// Writes until every byte is out, as DOS does in one call; fewer bytes and
// success when the device takes no more after the first. A failed write to
// standard output is kept for the program's exit code.
int standard_output_error;

bool os_write(uint16_t handle, const uint8_t* address, uint16_t count, uint16_t& count_or_error) {
  uint16_t done = 0;
  while (done < count) {
    ssize_t n = write(handle, address + done, count - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && handle == kStandardOutput && standard_output_error == 0) standard_output_error = errno;
    if (n < 0 && done == 0) return fail(count_or_error);
    if (n <= 0) break;
    done = static_cast<uint16_t>(done + n);
  }
  count_or_error = done;
  return true;
}

