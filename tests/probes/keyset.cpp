// KEYSET file: presets the keyboard state from a 37-byte file: the status
// byte (40:17), the head and tail words (40:1A, 40:1C), then the 32 bytes
// of the ring (40:1E-3D). All of it is stored with interrupts off.
#include "platform/bda.h"
#include "platform/interrupts.h"
#include "platform/os_program.h"
#include "tests/probes/probe_io.h"

static uint8_t preset[37];

extern "C" [[noreturn]] void program_main() {
  if (probe_load(probe_file_name("PRESET.BIN"), preset, sizeof preset) != sizeof preset) os_exit(1);
  interrupts_off();
  bda_write_byte(kBdaKeyboardStatus, preset[0]);
  for (uint16_t i = 0; i < 32; ++i) bda_write_byte(static_cast<uint16_t>(kBdaTypeAheadStart + i), preset[5 + i]);
  bda_write_word(kBdaTypeAheadHead, static_cast<uint16_t>(preset[1] | preset[2] << 8));
  bda_write_word(kBdaTypeAheadTail, static_cast<uint16_t>(preset[3] | preset[4] << 8));
  interrupts_on();
  os_exit(0);
}
