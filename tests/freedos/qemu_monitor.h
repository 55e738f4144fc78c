// The FreeDOS bench's line to a running QEMU: its QMP socket, through which
// keys are typed, the text screen is read and the processor's state is seen.
#ifndef TESTS_FREEDOS_QEMU_MONITOR_H
#define TESTS_FREEDOS_QEMU_MONITOR_H

#include <string>

// A QEMU that has not answered a command, or whose machine's clock has not
// moved, for this many host seconds has stopped: it answers in
// milliseconds and its clock moves 18.2 times a second of the machine's
// time, on a busy host as well.
const int kStalledSeconds = 120;

// The timer's count (line 0 of the ISA interrupt controller, the 8259) in
// the text of the monitor command "info irq"; -1 when it holds none.
long timer_ticks_in(const std::string& info_irq);

class QemuMonitor {
 public:
  QemuMonitor() = default;
  ~QemuMonitor();
  QemuMonitor(const QemuMonitor&) = delete;
  QemuMonitor& operator=(const QemuMonitor&) = delete;

  // Connects to the socket and leaves QMP's greeting mode (true at once
  // when connected); false when that fails, as before QEMU makes the socket.
  bool connect(const std::string& socket_path);
  // Runs one monitor command ("sendkey ret", "info registers") and returns
  // what it printed; false when QEMU answered with an error or went away.
  bool human(const std::string& command_line, std::string& output);
  // The text screen of display page 0 (4000 bytes at B8000h: character,
  // attribute) as its 25 rows of 80 characters joined; "" when unreadable.
  std::string screen_text(const std::string& scratch_file);
  // The timer interrupts (IRQ 0) the machine's timer has raised since it
  // was switched on, 18.2 a second of the machine's time, whatever the
  // programs in it do; -1 when unreadable.
  long timer_ticks();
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
