// Shared by the fuzz targets: a failed invariant aborts with what broke, so
// libFuzzer keeps the input as a crash; a run is one program on a fresh
// simulated PC.
#ifndef TESTS_FUZZ_FUZZ_SUPPORT_H
#define TESTS_FUZZ_FUZZ_SUPPORT_H

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <exception>
#include <string>

#include "sim/sim_pc.h"
#include "tests/unit/sim_run.h"

[[noreturn]] inline void fuzz_fail(const std::string& what) {
  fprintf(stderr, "invariant broken: %s\n", what.c_str());
  abort();
}

inline void fuzz_require(const std::string& violation) {
  if (!violation.empty()) fuzz_fail(violation);
}

// The exit code of one run; a hang or any other escape is a failure.
inline int fuzz_run(void (*main_routine)()) {
  try {
    return sim_run(main_routine);
  } catch (const SimHang& hang) {
    fuzz_fail(std::string("the program hangs: ") + hang.what());
  } catch (const std::exception& e) {
    fuzz_fail(std::string("the simulated PC threw: ") + e.what());
  }
}

// Bytes taken from the front of the fuzz input; zeros once it runs out.
struct InputReader {
  const uint8_t* data;
  size_t size;
  uint8_t byte() {
    if (size == 0) return 0;
    --size;
    return *data++;
  }
  uint16_t word() {
    uint16_t low = byte();
    return static_cast<uint16_t>(low | byte() << 8);
  }
};

// The PSP's command tail straight from the input: its count byte (which may
// claim more than is there), then up to 127 bytes, then a CR when it fits.
inline void set_raw_command_tail(InputReader& in) {
  sim.psp_tail[0] = in.byte();
  size_t stored = in.size < 127 ? in.size : 127;
  memcpy(sim.psp_tail + 1, in.data, stored);
  if (stored < 127) sim.psp_tail[1 + stored] = 0x0D;
}

#endif
