// VIDDUMP [file]: writes the first 8 KiB of text video memory at B800h
// (display pages 0 and 1 of an 80-column mode: character, attribute pairs)
// to the file, VID.BIN by default.
#include "platform/os_program.h"
#include "tests/probes/probe_io.h"

static uint8_t image[0x2000];

extern "C" [[noreturn]] void program_main() {
  uint16_t source = 0;
  uint8_t* destination = image;
  uint16_t count = sizeof image;
  asm volatile(
      "pushw %%ds\n\t"
      "pushw $0xB800\n\t"
      "popw %%ds\n\t"
      "cld\n\t"
      "rep movsb\n\t"
      "popw %%ds"
      : "+S"(source), "+D"(destination), "+c"(count)
      :
      : "memory");
  probe_save(probe_file_name("VID.BIN"), image, sizeof image);
  os_exit(0);
}
