// Video memory on the PC; resident with the feeder, from the one
// translation unit that includes this file (spool_resident.cpp): inline,
// each read is made where it is asked. Between video_open and video_close
// ES holds the video segment; gcc expects ES to equal DS, which holds only
// where it makes string instructions of its own, and the screen search
// between the two makes none.
#include "platform/video.h"

inline void video_open(uint16_t segment) { asm volatile("movw %0, %%es" : : "rm"(segment) : "memory"); }

inline void video_close() { asm volatile("pushw %%ds\n\tpopw %%es" : : : "memory"); }

// One character a cell: each byte of the text against the character of
// the next cell (CMPSB steps over both, LEA over the attribute without
// touching the flags, so the last comparison is the answer, through the
// pops and the loop over the starts too), from each start in turn; then,
// when it stands there, the hash of the two rows' characters, read
// through ES. Every register but AX is kept, so that the search's loop
// keeps its operands where they are. The direction flag is clear (the
// entry stubs clear it).
inline uint16_t video_row_text(uint16_t offset, uint16_t count, uint16_t text, uint8_t length) {
  uint16_t shown;
  asm inline volatile(
      "pushw %%di\n\tpushw %%cx\n\tsubw %%dx, %%cx\n\tincw %%cx\n"
      "1:\tpushw %%si\n\tpushw %%di\n\tpushw %%cx\n\tmovw %%dx, %%cx\n"
      "2:\tcmpsb\n\tjne 3f\n\tleaw 1(%%di), %%di\n\tloop 2b\n"
      "3:\tpopw %%cx\n\tpopw %%di\n\tpopw %%si\n\tje 4f\n\tleaw 2(%%di), %%di\n\tloop 1b\n"
      "\txorw %%ax, %%ax\n\tjmp 6f\n"
      "4:\tpopw %%cx\n\tpopw %%di\n\tpushw %%di\n\tpushw %%cx\n"
      "\tsubw %%cx, %%di\n\tsubw %%cx, %%di\n\taddw %%cx, %%cx\n\txorw %%ax, %%ax\n"
      "5:\trolw %%cl, %%ax\n\txorb %%es:(%%di), %%al\n\tleaw 2(%%di), %%di\n\tloop 5b\n"
      "\torb $0x80, %%ah\n"
      "6:\tpopw %%cx\n\tpopw %%di"
      : "=a"(shown)
      : "D"(offset), "c"(count), "S"(text), "d"(static_cast<uint16_t>(length))
      : "memory", "cc");
  return shown;
}
