#include "sim/sim_spool.h"

#include <string>

#include "keyspool/feeder.h"
#include "sim/sim_keyboard.h"
#include "sim/sim_pc.h"

SimSpool sim_spool;

static bool console_extended_pending = false;
static uint8_t console_scan = 0;

void sim_spool_reset() {
  sim_spool = SimSpool();
  feeder = FeederState{};
  console_extended_pending = false;
}

static bool hooked() { return sim_spool.resident && sim_spool.hooked; }

uint8_t sim_resident_byte(uint16_t at) {
  size_t i = static_cast<uint16_t>(at - kSimMemoryAt);
  if (at < kSimMemoryAt || i >= 2 * sim_spool.memory.size())
    throw SimHang("the feeder reads outside its slots and texts, at offset " + std::to_string(at));
  return reinterpret_cast<const uint8_t*>(sim_spool.memory.data())[i];
}

static bool hook_running = false;

void sim_hook(void (*routine)()) {
  bool& running = hook_running;
  if (!hooked() || running) return;
  struct Running {
    bool enabled = sim.interrupts_enabled;
    Running() {
      running = true;
      sim.interrupts_enabled = false;
    }
    ~Running() {
      running = false;
      sim.interrupts_enabled = enabled;
    }
  } guard;
  routine();
}

static uint16_t hook_ax = 0;
static void (*hook_ax_routine)(uint16_t) = nullptr;
static void call_with_ax() { hook_ax_routine(hook_ax); }

void sim_hook(void (*routine)(uint16_t), uint16_t ax) {
  hook_ax = ax;
  hook_ax_routine = routine;
  sim_hook(call_with_ax);
}

void sim_set_bios_clock(uint32_t ticks) {
  sim_put_bda_word(0x6C, static_cast<uint16_t>(ticks));
  sim_put_bda_word(0x6E, static_cast<uint16_t>(ticks >> 16));
}

uint32_t sim_bios_clock() { return sim_bda_word(0x6C) | static_cast<uint32_t>(sim_bda_word(0x6E)) << 16; }

// The BIOS counts the tick at 40:6C and 40:6E; at 1800B0h ticks (24 hours)
// it sets the count back to 0 and 40:70 to 1.
void sim_tick() {
  if (++sim_spool.ticks > sim_spool.watchdog_ticks)
    throw SimHang("watchdog: no end after " + std::to_string(sim_spool.watchdog_ticks) + " ticks");
  uint32_t clock = sim_bios_clock() + 1;
  if (clock >= kSimTicksADay) {
    clock = 0;
    sim.bda[0x70] = 1;
  }
  sim_set_bios_clock(clock);
  if (sim_spool.lost_tick_calls > 0) {
    --sim_spool.lost_tick_calls;
    return;
  }
  sim_hook(feeder_on_tick);
}

void sim_work_ticks(long ticks) {
  for (long i = 0; i < ticks; ++i) sim_tick();
}

static void step() {
  if (++sim_spool.steps >= sim_spool.steps_per_tick) {
    sim_spool.steps = 0;
    sim_tick();
  }
}

// The BIOS: a read waits, ticks passing, until a key is in the ring; keys
// only an enhanced keyboard has are dropped by services 00h and 01h.
static bool bios_drops(uint8_t function, KeyWord word) {
  return (function & 0x10) == 0 && sim_bios_drops(word);
}

KeyWord sim_int16_read(uint8_t function) {
  step();
  sim_hook(feeder_on_read);
  for (;;) {
    while (!sim_ring_has_key()) sim_tick();
    KeyWord word = sim_ring_take();
    if (bios_drops(function, word)) continue;
    KeyWord given = (function & 0x10) == 0 ? sim_bios_standard_form(word) : word;
    sim_hook(feeder_on_read_done, given);
    return given;
  }
}

bool sim_int16_peek(uint8_t function) {
  step();
  sim_hook(feeder_on_peek);
  while (sim_ring_has_key() && bios_drops(function, sim_bda_word(sim_bda_word(0x1A)))) sim_ring_take();
  return sim_ring_has_key();
}

// DOS's own calls run with InDOS set; the hook on int 21h sees the call
// before DOS does, with InDOS as the caller left it.
bool sim_dos_key_waiting() {
  sim_hook(feeder_on_peek);
  if (console_extended_pending) return true;
  ++sim_spool.in_dos;
  bool waiting = sim_int16_peek();
  --sim_spool.in_dos;
  return waiting;
}

static uint8_t console_take() {
  if (console_extended_pending) {
    console_extended_pending = false;
    return console_scan;
  }
  KeyWord word = sim_int16_read();
  uint8_t character = static_cast<uint8_t>(word);
  if (character == 0x00) {
    console_extended_pending = true;
    console_scan = static_cast<uint8_t>(word >> 8);
  }
  return character;
}

bool sim_dos_direct_input(uint8_t& character) {
  sim_hook(feeder_on_peek);
  ++sim_spool.in_dos;
  bool waiting = console_extended_pending || sim_int16_peek();
  if (waiting) character = console_take();
  --sim_spool.in_dos;
  return waiting;
}

// The wait and the read of 01h, 07h and 08h, inside DOS.
static uint8_t dos_console_char() {
  if (sim_spool.dos == SimDos::kPollsAndIdles) {
    while (!console_extended_pending && !sim_int16_peek()) {
      ++sim_spool.idle_calls;  // int 28h, which KEYSPOOL leaves alone
      step();
    }
  }
  return console_take();
}

uint8_t sim_dos_flush_then_read_char() {
  sim_hook(feeder_on_dos_read);
  ++sim_spool.in_dos;
  console_extended_pending = false;
  while (sim_int16_peek()) sim_int16_read();
  uint8_t character = dos_console_char();
  --sim_spool.in_dos;
  sim_hook(feeder_on_dos_read_done);
  return character;
}

uint8_t sim_dos_read_char() {
  sim_hook(feeder_on_dos_read);
  ++sim_spool.in_dos;
  uint8_t character = dos_console_char();
  --sim_spool.in_dos;
  sim_hook(feeder_on_dos_read_done);
  return character;
}

uint8_t sim_dos_read_stdin() {
  if (sim_spool.dos != SimDos::kPollsOnly) return sim_dos_read_char();
  sim_hook(feeder_on_dos_read);
  ++sim_spool.in_dos;
  while (!console_extended_pending && !sim_int16_peek(0x11)) step();
  uint8_t character = console_extended_pending ? console_take() : static_cast<uint8_t>(sim_int16_read(0x10));
  --sim_spool.in_dos;
  sim_hook(feeder_on_dos_read_done);
  return character;
}

KeyWord sim_dos_critical_error_prompt(long ticks, KeyWord user_answer) {
  ++sim_spool.critical_error;
  ++sim_spool.in_dos;
  sim_hook(feeder_on_dos_read);
  long until = sim_spool.ticks + ticks;
  while (sim_spool.ticks < until) {
    if (sim_int16_peek()) break;
    ++sim_spool.idle_calls;
    step();
  }
  if (!sim_ring_has_key()) sim_store_key(user_answer);
  KeyWord answer = sim_int16_read();
  sim_hook(feeder_on_dos_read_done);
  --sim_spool.in_dos;
  --sim_spool.critical_error;
  return answer;
}

void sim_show_text(int row, int column, const std::string& text) {
  for (size_t i = 0; i < text.size(); ++i) {
    uint16_t& cell = sim.cells.at(static_cast<size_t>(row * sim.columns + column) + i);
    cell = static_cast<uint16_t>((cell & 0xFF00) | static_cast<uint8_t>(text[i]));
  }
}

void sim_dos_busy_call(long ticks, bool polls_keyboard) {
  ++sim_spool.in_dos;
  for (long i = 0; i < ticks; ++i) {
    if (polls_keyboard) sim_int16_peek();
    sim_tick();
  }
  --sim_spool.in_dos;
}

void sim_ctrl_break() {
  sim_put_bda_word(0x1A, sim_bda_word(0x80));
  sim_put_bda_word(0x1C, sim_bda_word(0x80));
  if (hooked()) feeder.break_seen = 1;
  sim_hook(feeder_stop);
  sim_store_key(0x0000);
}
