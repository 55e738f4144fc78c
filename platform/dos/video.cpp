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
// pops and the loop over the starts too), from each start in turn. Every
// register is kept, so that the search's loop keeps its operands where
// they are. The direction flag is clear (the entry stubs clear it).
inline bool video_shows_text(uint16_t offset, uint16_t count, uint16_t text, uint8_t length) {
  bool same;
  asm inline volatile(
      "pushw %%di\n\tpushw %%cx\n\tsubw %%dx, %%cx\n\tincw %%cx\n"
      "1:\tpushw %%si\n\tpushw %%di\n\tpushw %%cx\n\tmovw %%dx, %%cx\n"
      "2:\tcmpsb\n\tjne 3f\n\tleaw 1(%%di), %%di\n\tloop 2b\n"
      "3:\tpopw %%cx\n\tpopw %%di\n\tpopw %%si\n\tje 4f\n\tleaw 2(%%di), %%di\n\tloop 1b\n"
      "4:\tpopw %%cx\n\tpopw %%di"
      : "=@ccz"(same)
      : "D"(offset), "c"(count), "S"(text), "d"(static_cast<uint16_t>(length))
      : "memory");
  return same;
}

// The characters read through ES, a cell a step; DI and CX are kept.
inline uint16_t video_hash(uint16_t offset, uint16_t count) {
  uint16_t hash;
  asm inline volatile(
      "pushw %%di\n\tpushw %%cx\n\txorw %%ax, %%ax\n"
      "1:\trolw $5, %%ax\n\txorb %%es:(%%di), %%al\n\tleaw 2(%%di), %%di\n\tloop 1b\n"
      "\tpopw %%cx\n\tpopw %%di"
      : "=a"(hash)
      : "D"(offset), "c"(count)
      : "memory");
  return hash;
}
