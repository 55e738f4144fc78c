/*
 * Speaks QMP, QEMU's JSON protocol, over a Unix stream socket, one command and one reply at a
 * time. Each request goes through execute, which needs the socket that connect opened. Timer and
 * processor state are picked out of the text human returns, while memory has QEMU write guest
 * bytes to a host file and reads that back. Bytes received past a reply stay in pending_ for the
 * next call. Failures come back as false, "" or -1.
 */
#include "tests/freedos/qemu_monitor.h"

#include <poll.h>
#include <string.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <stdlib.h>

#include "tests/expectations/host_files.h"

namespace {

// poll counts in milliseconds. The limit covers each wait for more bytes, so an event that arrives
// starts it afresh.
const int kReplyLimitMilliseconds = kStalledSeconds * 1000;

// Escapes only quotes and backslashes, so s must hold no control characters: JSON does not allow
// them raw in a string.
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
  // The 11 skips the search text itself, up to and including the opening quote; an unescaped quote
  // ends the string.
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

// "info irq" lists, per interrupt controller, a title line and each line's
// count of raised interrupts as " 0: 1234", lines ending in CR LF.
long timer_ticks_in(const std::string& stats) {
  const std::string title = "IRQ statistics for isa-i8259:";
  size_t section = stats.find(title);
  if (section == std::string::npos) return -1;
  size_t next = stats.find("IRQ statistics for ", section + title.size());
  size_t line = stats.find("\n 0: ", section);
  // With no later controller, next is npos and no line lies beyond it.
  if (line == std::string::npos || line > next) return -1;
  const char* digits = stats.c_str() + line + 5;
  char* end;
  long ticks = strtol(digits, &end, 10);
  // The number must run up to the line's end: "1234\r" gives 1234, "12x" gives -1.
  return end == digits || ticks < 0 || (*end != '\r' && *end != '\n' && *end != '\0') ? -1 : ticks;
}

QemuMonitor::~QemuMonitor() {
  if (fd_ >= 0) close(fd_);
}

bool QemuMonitor::connect(const std::string& socket_path) {
  sockaddr_un address = {};
  address.sun_family = AF_UNIX;
  if (fd_ >= 0) return true;
  // Leaves room for the terminating NUL that strcpy adds.
  if (socket_path.size() >= sizeof address.sun_path) return false;
  strcpy(address.sun_path, socket_path.c_str());
  int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  if (fd < 0) return false;
  if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    close(fd);
    return false;
  }
  // execute sends on fd_, so it is set before the handshake; a failure undoes it and empties
  // pending_, so a retry starts clean.
  fd_ = fd;
  std::string reply;
  if (execute("{\"execute\":\"qmp_capabilities\"}", reply)) return true;
  close(fd_);
  fd_ = -1;
  pending_.clear();
  return false;
}

// Sends one command and reads lines until its reply; QEMU's greeting and
// its events are lines of their own and are passed over.
bool QemuMonitor::execute(const std::string& json, std::string& reply) {
  std::string line = json + "\n";
  // Without MSG_NOSIGNAL, a QEMU that has gone would end this process with SIGPIPE.
  if (fd_ < 0 || send(fd_, line.data(), line.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(line.size())) return false;
  for (;;) {
    size_t end;
    // One read may bring several lines or part of one; an unfinished line waits in pending_.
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
  // A file of another length counts as unreadable.
  return bytes.size() == size ? bytes : "";
}

std::string QemuMonitor::screen_text(const std::string& scratch_file) {
  std::string cells = memory(0xB8000, 4000, scratch_file);
  std::string text;
  // Characters sit at even offsets, so 4000 bytes give 2000 characters.
  for (size_t i = 0; i < cells.size(); i += 2) text += cells[i];
  return text;
}

long QemuMonitor::timer_ticks() {
  std::string stats;
  return human("info irq", stats) ? timer_ticks_in(stats) : -1;
}

bool QemuMonitor::halted() {
  std::string registers;
  return human("info registers", registers) && registers.find("HLT=1") != std::string::npos;
}
