// MCBDUMP [file]: walks DOS's chain of memory blocks (the first one found
// through int 21h 52h) and writes one 16-byte record per block to the file
// (MCBS.BIN by default): the block's segment (its first paragraph after the
// header), the owner's PSP segment, the size in paragraphs, 2 zero bytes and
// the 8-byte name DOS keeps in the header. At most 64 blocks.
#include "dos/far_byte.h"
#include "platform/os_program.h"
#include "tests/probes/probe_io.h"

static uint8_t records[64 * 16];

static uint16_t far_word(uint16_t segment, uint16_t offset) {
  return static_cast<uint16_t>(far_byte(segment, offset) | far_byte(segment, static_cast<uint16_t>(offset + 1)) << 8);
}

extern "C" [[noreturn]] void program_main() {
  uint16_t list_segment;
  uint16_t list_offset;
  asm volatile("pushw %%es\n\tmovb $0x52, %%ah\n\tint $0x21\n\tmovw %%es, %%dx\n\tpopw %%es"
               : "=d"(list_segment), "=b"(list_offset)
               :
               : "ax", "memory", "cc");
  uint16_t mcb = far_word(list_segment, static_cast<uint16_t>(list_offset - 2));
  uint16_t n = 0;
  while (n < sizeof records / 16) {
    uint8_t kind = far_byte(mcb, 0);
    if (kind != 'M' && kind != 'Z') break;
    uint8_t* r = records + 16 * n++;
    uint16_t size = far_word(mcb, 3);
    uint16_t words[3] = {static_cast<uint16_t>(mcb + 1), far_word(mcb, 1), size};
    for (int i = 0; i < 3; ++i) {
      r[2 * i] = static_cast<uint8_t>(words[i]);
      r[2 * i + 1] = static_cast<uint8_t>(words[i] >> 8);
    }
    for (uint16_t i = 0; i < 8; ++i) r[8 + i] = far_byte(mcb, static_cast<uint16_t>(8 + i));
    if (kind == 'Z') break;
    mcb = static_cast<uint16_t>(mcb + 1 + size);
  }
  probe_save(probe_file_name("MCBS.BIN"), records, static_cast<uint16_t>(16 * n));
  os_exit(0);
}
