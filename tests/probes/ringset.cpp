// RINGSET [file]: moves the keyboard ring as programs that enlarge the
// buffer do, from a 4-byte file (RING.BIN by default): the offsets of its
// first slot and one past its last, stored at 40:80 and 40:82, with head and
// tail set to the first slot; all with interrupts off.
#include "platform/bda.h"
#include "platform/interrupts.h"
#include "platform/os_program.h"
#include "tests/probes/probe_io.h"

static uint8_t bounds[4];

extern "C" [[noreturn]] void program_main() {
  if (probe_load(probe_file_name("RING.BIN"), bounds, sizeof bounds) != sizeof bounds) os_exit(1);
  uint16_t start = static_cast<uint16_t>(bounds[0] | bounds[1] << 8);
  uint16_t end = static_cast<uint16_t>(bounds[2] | bounds[3] << 8);
  interrupts_off();
  bda_write_word(kBdaRingStart, start);
  bda_write_word(kBdaRingEnd, end);
  bda_write_word(kBdaTypeAheadHead, start);
  bda_write_word(kBdaTypeAheadTail, start);
  interrupts_on();
  os_exit(0);
}
