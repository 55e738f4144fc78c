// Video memory on the PC; resident with the feeder, from the one
// translation unit that includes this file (spool_resident.cpp): inline,
// the comparison is made where it is asked.
#include "platform/video.h"

// One character a cell: each byte of the text against the character of
// the next cell (CMPSB steps over both, LEA over the attribute without
// touching the flags, so the last comparison is the answer), through ES,
// which gcc expects to equal DS and gets back from AX (the segment may be
// an operand on the stack, which a push would move); SI, DI and CX are kept.
// The direction flag is clear (the entry stubs clear it).
inline bool video_shows_text(uint16_t segment, uint16_t offset, uint16_t text, uint8_t length) {
  bool same;
  asm inline volatile(
      "movw %%es, %%ax\n\tmovw %[segment], %%es\n\tpushw %%si\n\tpushw %%di\n\tpushw %%cx\n"
      "1:\tcmpsb\n\tjne 2f\n\tleaw 1(%%di), %%di\n\tloop 1b\n"
      "2:\tpopw %%cx\n\tpopw %%di\n\tpopw %%si\n\tmovw %%ax, %%es"
      : "=@ccz"(same)
      : "S"(text), "D"(offset), "c"(static_cast<uint16_t>(length)), [segment] "rm"(segment)
      : "ax", "memory");
  return same;
}
