#include "tests/freedos/qemu_monitor.h"

#include <poll.h>
#include <string.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <time.h>
#include <unistd.h>

#include <cstdint>

#include "tests/expectations/host_files.h"

namespace {

// A reply to one command comes in milliseconds; the limit only guards a
// QEMU that stopped answering.
const int kReplyLimitMilliseconds = 30000;

std::string json_string(const std::string& s) {
  std::string out = "\"";
  for (char c : s) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

// The text of a JSON string reply ({"return": "..."}), escapes resolved as
// far as a monitor's output needs.
std::string returned_text(const std::string& reply) {
  size_t at = reply.find("\"return\": \"");
  if (at == std::string::npos) return "";
  std::string out;
  for (size_t i = at + 11; i < reply.size() && reply[i] != '"'; ++i) {
    if (reply[i] != '\\' || i + 1 >= reply.size()) {
      out += reply[i];
      continue;
    }
    char e = reply[++i];
    out += e == 'n' ? '\n' : e == 'r' ? '\r' : e == 't' ? '\t' : e;
  }
  return out;
}

}  // namespace

QemuMonitor::~QemuMonitor() {
  if (fd_ >= 0) close(fd_);
}

bool QemuMonitor::connect(const std::string& socket_path, int limit_seconds) {
  sockaddr_un address = {};
  address.sun_family = AF_UNIX;
  if (socket_path.size() >= sizeof address.sun_path) return false;
  strcpy(address.sun_path, socket_path.c_str());
  const timespec pause = {0, 20 * 1000 * 1000};
  for (int tries = limit_seconds * 50; tries > 0 && fd_ < 0; --tries) {
    int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0) return false;
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
      fd_ = fd;
      break;
    }
    close(fd);
    nanosleep(&pause, nullptr);
  }
  std::string reply;
  return fd_ >= 0 && execute("{\"execute\":\"qmp_capabilities\"}", reply);
}

// Sends one command and reads lines until its reply; QEMU's greeting and
// its events are lines of their own and are passed over.
bool QemuMonitor::execute(const std::string& json, std::string& reply) {
  std::string line = json + "\n";
  if (fd_ < 0 || send(fd_, line.data(), line.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(line.size())) return false;
  for (;;) {
    size_t end;
    while ((end = pending_.find('\n')) != std::string::npos) {
      reply = pending_.substr(0, end);
      pending_.erase(0, end + 1);
      if (reply.rfind("{\"return\"", 0) == 0) return true;
      if (reply.rfind("{\"error\"", 0) == 0) return false;
    }
    pollfd p = {fd_, POLLIN, 0};
    if (poll(&p, 1, kReplyLimitMilliseconds) != 1) return false;
    char buffer[4096];
    ssize_t n = read(fd_, buffer, sizeof buffer);
    if (n <= 0) return false;
    pending_.append(buffer, static_cast<size_t>(n));
  }
}

bool QemuMonitor::human(const std::string& command_line, std::string& output) {
  std::string reply;
  if (!execute("{\"execute\":\"human-monitor-command\",\"arguments\":{\"command-line\":" + json_string(command_line) +
                   "}}",
               reply))
    return false;
  output = returned_text(reply);
  return true;
}

std::string QemuMonitor::memory(unsigned long address, size_t size, const std::string& scratch_file) {
  std::string reply;
  if (!execute("{\"execute\":\"pmemsave\",\"arguments\":{\"val\":" + std::to_string(address) +
                   ",\"size\":" + std::to_string(size) + ",\"filename\":" + json_string(scratch_file) + "}}",
               reply))
    return "";
  std::string bytes = read_whole(scratch_file);
  return bytes.size() == size ? bytes : "";
}

std::string QemuMonitor::screen_text(const std::string& scratch_file) {
  std::string cells = memory(0xB8000, 4000, scratch_file);
  std::string text;
  for (size_t i = 0; i < cells.size(); i += 2) text += cells[i];
  return text;
}

long QemuMonitor::bios_ticks(const std::string& scratch_file) {
  std::string count = memory(0x46C, 4, scratch_file);
  if (count.empty()) return -1;
  long ticks = 0;
  for (int i = 3; i >= 0; --i) ticks = ticks << 8 | static_cast<uint8_t>(count[static_cast<size_t>(i)]);
  return ticks;
}

bool QemuMonitor::halted() {
  std::string registers;
  return human("info registers", registers) && registers.find("HLT=1") != std::string::npos;
}
