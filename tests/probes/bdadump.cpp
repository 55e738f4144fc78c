// BDADUMP [file]: writes the 256 bytes of segment 0040h to the file
// (BDA.BIN by default), read with interrupts off so head, tail and ring
// belong to one moment.
#include "platform/bda.h"
#include "platform/interrupts.h"
#include "platform/os_program.h"
#include "tests/probes/probe_io.h"

static uint8_t image[256];

extern "C" [[noreturn]] void program_main() {
  interrupts_off();
  for (uint16_t offset = 0; offset < sizeof image; ++offset) image[offset] = bda_read_byte(offset);
  interrupts_on();
  probe_save(probe_file_name("BDA.BIN"), image, sizeof image);
  os_exit(0);
}
