// The simulated PC as a resident KEYSPOOL meets it: the interrupts it hooks
// (int 16h, 21h, 1Bh, 08h) and the BIOS and DOS behind them, timer
// ticks in machine time (the BIOS counts them at 40:6C), DOS's InDOS and
// critical-error flags, the text screen, and the memory a resident copy
// keeps. Reader models in the tests call these as programs call the
// interrupts; every wait counts ticks and fails past a watchdog.
#ifndef PLATFORM_SIM_SIM_SPOOL_H
#define PLATFORM_SIM_SIM_SPOOL_H

#include <stdint.h>

#include <string>
#include <vector>

#include "common/key_types.h"

// How DOS waits for a console key: MS-DOS and FreeDOS poll the keyboard
// (int 16h 01h) and call int 28h between polls, then read with int 16h 00h;
// DOSBox's DOS reads with int 16h 00h at once. A handle read of standard
// input on FreeDOS polls int 16h 11h with InDOS set and never calls int
// 28h (kPollsOnly).
enum class SimDos { kPollsAndIdles, kReadsAtOnce, kPollsOnly };

// The offset of the resident copy's slots in its segment, as the feeder
// addresses them (platform/resident_memory.h).
const uint16_t kSimMemoryAt = 0x0600;

struct SimSpool {
  bool resident = false;
  bool hooked = false;           // the vectors point into the resident copy
  bool hooks_ours = true;        // no program hooked them after it
  bool environment_freed = false;
  std::vector<uint16_t> memory;  // the resident copy's slots and texts, from kSimMemoryAt
  size_t block_bytes = 0;        // room of its memory block for them
  int in_dos = 0;
  int critical_error = 0;        // DOS's critical-error flag
  SimDos dos = SimDos::kPollsAndIdles;
  // Machine time: every interrupt call costs one step, and a timer tick
  // comes every steps_per_tick steps (and whenever a reader waits).
  int steps_per_tick = 50;
  int steps = 0;
  long ticks = 0;
  long watchdog_ticks = 20000;
  int idle_calls = 0;
  // Ticks whose call of the int 08h hook is lost (interrupts off too long,
  // the hook busy): the BIOS still counts them at 40:6C.
  int lost_tick_calls = 0;
  // Called at each video read of a screen search (an interrupt that comes
  // meanwhile, such as sim_ctrl_break).
  void (*during_search)() = nullptr;
  // Called after each write of standard output (a timer tick that comes
  // while a program prints, such as sim_tick).
  void (*after_output)() = nullptr;
};

extern SimSpool sim_spool;

// A machine with no KEYSPOOL and a fresh feeder (call after sim_reset).
void sim_spool_reset();
// The byte at that offset of the resident copy's slots and texts; a read
// outside them is a fault of the feeder (SimHang).
uint8_t sim_resident_byte(uint16_t at);

// Calls a routine of the resident feeder when a copy is resident and
// hooked, as the entry stubs do: with interrupts off, and the interrupt
// flag of the interrupted program back afterwards; a call that comes while
// a routine runs (during the tick's screen search) is passed on without it.
void sim_hook(void (*routine)());
// The same for a routine that takes the caller's AX (a read's key word).
void sim_hook(void (*routine)(uint16_t), uint16_t ax);
// The BIOS's tick count (40:6C, 40:6E), ticks since midnight: a fresh
// machine's clock stands at kSimClockAtReset, not at 0, so that a count
// taken from 0 instead of 40:6C shows.
const uint32_t kSimTicksADay = 0x1800B0;
const uint32_t kSimClockAtReset = 0x4000;
void sim_set_bios_clock(uint32_t ticks);
uint32_t sim_bios_clock();
// One timer tick (int 8 calls int 1Ch): 40:6C counts on, across midnight
// back to 0 (and 40:70 set).
void sim_tick();
// Work that takes this many ticks and calls no keyboard service.
void sim_work_ticks(long ticks);
// int 16h 00h (or 10h): waits for a key and takes it.
KeyWord sim_int16_read(uint8_t function = 0x00);
// int 16h 01h (or 11h): true when a key waits; the key word in word.
bool sim_int16_peek(uint8_t function = 0x01);
// int 21h 0Bh: true when a key waits for console input.
bool sim_dos_key_waiting();
// int 21h 06h with DL=FFh: a key's character when one waits (and takes it).
bool sim_dos_direct_input(uint8_t& character);
// int 21h 07h: waits for a key and returns its character (an extended key
// gives 00h now and its scan code on the next call, as DOS does).
uint8_t sim_dos_read_char();
// A DOS call that is busy for this many ticks (a disk write) and checks the
// keyboard for Ctrl+C meanwhile, with InDOS set.
void sim_dos_busy_call(long ticks, bool polls_keyboard);
// Ctrl+Break at the keyboard: the BIOS empties the ring (head and tail at
// its start), calls int 1Bh and stores 0000h.
void sim_ctrl_break();
// int 21h 0Ch with AL=08h: DOS empties the keyboard buffer (int 16h 01h
// and 00h until the ring is empty) and then reads a key as 08h does (as
// sim_dos_read_char).
uint8_t sim_dos_flush_then_read_char();
// int 21h 3Fh on handle 0 for one byte, as FreeDOS reads standard input
// from the console (SimDos::kPollsOnly), or as the other DOSes do.
uint8_t sim_dos_read_stdin();
// DOS's critical-error prompt ("Abort, Retry, Fail?") with its flag set,
// waiting this many ticks for the user's answer (polls and idle calls
// meanwhile), then taking the key the user typed.
KeyWord sim_dos_critical_error_prompt(long ticks, KeyWord user_answer);
// Writes text on a 0-based row of the screen from a column, as a program
// does in video memory.
void sim_show_text(int row, int column, const std::string& text);

#endif
