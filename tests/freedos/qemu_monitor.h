// The FreeDOS bench's line to a running QEMU: its QMP socket, through which
// keys are typed, the text screen is read and the processor's state is seen.
#ifndef TESTS_FREEDOS_QEMU_MONITOR_H
#define TESTS_FREEDOS_QEMU_MONITOR_H

#include <string>

class QemuMonitor {
 public:
  QemuMonitor() = default;
  ~QemuMonitor();
  QemuMonitor(const QemuMonitor&) = delete;
  QemuMonitor& operator=(const QemuMonitor&) = delete;

  // Connects to the socket once QEMU has made it, within the limit, and
  // leaves QMP's greeting mode; false when that fails.
  bool connect(const std::string& socket_path, int limit_seconds);
  // Runs one monitor command ("sendkey ret", "info registers") and returns
  // what it printed; false when QEMU answered with an error or went away.
  bool human(const std::string& command_line, std::string& output);
  // The text screen of display page 0 (4000 bytes at B8000h: character,
  // attribute) as its 25 rows of 80 characters joined; "" when unreadable.
  std::string screen_text(const std::string& scratch_file);
  // The BIOS tick count at 40:6C, which the machine's own timer interrupt
  // advances 18.2 times a second of the time the machine runs; -1 when
  // unreadable.
  long bios_ticks(const std::string& scratch_file);
  // True when the processor sits in HLT, as the keyboard BIOS does while a
  // program waits for a key.
  bool halted();

 private:
  bool execute(const std::string& json, std::string& reply);
  std::string memory(unsigned long address, size_t size, const std::string& scratch_file);
  int fd_ = -1;
  std::string pending_;
};

#endif
