// A resident KEYSPOOL and the programs after it, read through every way
// the simulated DOS and BIOS give: int 16h reads and peeks, DOS's console
// calls (0Bh, 06h, 07h, 0Ch, a handle read of standard input) with int 28h
// between polls, Ctrl+Break, DOS calls busy with InDOS set, DOS's
// critical-error prompt, timer ticks, and KEYSPOOL itself run again: its
// state line, /U and a reload. Input: a flags byte (the way DOS waits for
// a console key), the count of actions, one byte each, then the spool
// macro file. Whatever comes, the BIOS data area changes only in the
// ring, its head and tail and the clock, the keys left never count up but
// by a reload, no reader hangs (a read comes only after a key was seen
// waiting), and the state and unload runs end with their documented exit
// codes (1 when no copy is resident).
#include <vector>

#include "keyspool/feeder.h"
#include "keyspool/keyspool.h"
#include "sim/sim_spool.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

const uint16_t kHeadAt = 0x1A;
const uint16_t kTailAt = 0x1C;

// One run of KEYSPOOL with this command tail, its output dropped.
int keyspool_run(const std::string& tail) {
  sim_set_command_tail(tail);
  sim.stdout_bytes.clear();
  return fuzz_run(keyspool_main);
}

// Only a slot of the ring and the head and tail words change in the BIOS
// data area, and the ring's bounds stay.
void check_writes(size_t from) {
  for (size_t i = from; i < sim.bda_writes.size(); ++i) {
    uint16_t at = sim.bda_writes[i].offset;
    bool in_ring = at >= sim_ring_start() && at < sim_ring_end();
    if (!in_ring && at != kHeadAt && at != kTailAt && at != 0x6C && at != 0x6E && at != 0x70)
      fuzz_fail("a write at 40:" + std::to_string(at) + ", outside the ring");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  InputReader in{data, size};
  uint8_t flags = in.byte();
  uint8_t actions = static_cast<uint8_t>(in.byte() & 0x3F);
  std::vector<uint8_t> steps;
  for (uint8_t i = 0; i < actions; ++i) steps.push_back(in.byte());
  std::string file(reinterpret_cast<const char*>(in.data), in.size);

  sim_reset();
  sim_spool_reset();
  const SimDos kinds[] = {SimDos::kPollsAndIdles, SimDos::kReadsAtOnce, SimDos::kPollsOnly};
  sim_spool.dos = kinds[flags % 3];
  sim_spool.watchdog_ticks = 100000;
  sim_add_file("SPOOL.DAT", file);
  sim_add_file("NEXT.DAT", "n`e`x`t`");
  if (keyspool_run("SPOOL.DAT") != 0) return 0;

  uint16_t keys_left = feeder.keys_left;
  std::vector<uint16_t> got;  // what the readers took, for a debugger
  try {
    for (uint8_t step : steps) {
      size_t writes = sim.bda_writes.size();
      switch (step % 16) {
        case 0: if (sim_int16_peek()) got.push_back(sim_int16_read()); break;
        case 1: if (sim_int16_peek(0x11)) got.push_back(sim_int16_read(0x10)); break;
        case 2: sim_int16_peek(); break;
        case 3: if (sim_dos_key_waiting()) got.push_back(sim_dos_read_char()); break;
        case 4: {
          uint8_t c = 0;
          if (sim_dos_direct_input(c)) got.push_back(c);
          break;
        }
        case 5: if (sim_dos_key_waiting()) got.push_back(sim_dos_read_stdin()); break;
        case 6: sim_ctrl_break(); break;
        case 7: sim_dos_busy_call(1 + step / 16, (step & 0x10) != 0); break;
        case 8: sim_work_ticks(1 + step / 16); break;
        case 9: sim_dos_critical_error_prompt(1 + step / 64, 0x2166); break;  // answered F
        case 10: sim_tick(); break;
        case 11: sim_show_text(step / 16, 0, file.substr(0, 8)); break;
        case 12: {
          int code = keyspool_run("");
          if (code != 0 && code != 1 && code != 3 && code != 4) fuzz_fail("the state run ended with " + std::to_string(code));
          break;
        }
        case 13: {
          int code = keyspool_run("/U");
          if (code != 0 && code != 1 && code != 2) fuzz_fail("/U ended with " + std::to_string(code));
          if (code == 0 && sim_spool.resident) fuzz_fail("/U said it was removed, yet it stays");
          break;
        }
        case 14: {
          int code = keyspool_run("NEXT.DAT");
          if (code == 0) keys_left = feeder.keys_left;
          break;
        }
        default: sim_store_key(0x1E61); break;  // the user types a
      }
      check_writes(writes);
      if (feeder.keys_left > keys_left) fuzz_fail("the keys left counted up");
      keys_left = feeder.keys_left;
    }
  } catch (const SimHang& hang) {
    fuzz_fail(std::string("a reader hangs: ") + hang.what());
  }
  return 0;
}
