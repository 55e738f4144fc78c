// DOS console input of the simulated PC: line input with DOS's echo and
// editing, and the console poll, both reading the BIOS ring.
#include "platform/os_console.h"

#include "sim/sim_keyboard.h"
#include "sim/sim_pc.h"

// DOS echoes a control character typed into a line as ^ and its letter.
static void echo(uint8_t c) {
  if (c < 0x20 && c != 0x09) {
    sim_teletype(std::string("^") + static_cast<char>(c + 0x40));
  } else {
    sim_teletype(std::string(1, static_cast<char>(c)));
  }
}

void os_line_input(uint8_t* buffer) {
  sim.os_calls.push_back("line_input");
  uint8_t capacity = buffer[0];
  if (capacity == 0) return;
  uint8_t count = 0;
  for (;;) {
    sim_wait_for_key("the line input");
    KeyWord key = sim_ring_take();
    uint8_t c = static_cast<uint8_t>(key & 0xFF);
    if (c == 0x00) continue;  // extended keys edit DOS's template; none is kept
    if (c == 0x0D) {
      buffer[2 + count] = 0x0D;
      buffer[1] = count;
      sim_teletype("\r");
      return;
    }
    if (c == 0x08) {
      if (count > 0) {
        --count;
        sim_teletype(buffer[2 + count] < 0x20 && buffer[2 + count] != 0x09 ? "\b\b  \b\b" : "\b \b");
      }
      continue;
    }
    if (count + 1 >= capacity) {
      ++sim.bell_count;  // DOS beeps at a full line and drops the key
      continue;
    }
    buffer[2 + count++] = c;
    echo(c);
  }
}

bool os_console_poll(uint8_t& character) {
  if (sim.console_scan_pending) {
    sim.console_scan_pending = false;
    character = sim.console_scan;
    return true;
  }
  if (!sim_ring_has_key()) {
    if (sim.typed.empty()) {
      if (++sim.empty_polls > 100000) throw SimHang("the console poll never sees a key");
      return false;
    }
    sim_wait_for_key("the console poll");
  }
  KeyWord key = sim_ring_take();
  character = static_cast<uint8_t>(key & 0xFF);
  if (character == 0x00) {
    sim.console_scan_pending = true;
    sim.console_scan = static_cast<uint8_t>(key >> 8);
  }
  return true;
}

void os_console_wait_key() {
  uint8_t character = 0;
  while (!os_console_poll(character)) {
  }
  if (character == 0x00) os_console_poll(character);
}
