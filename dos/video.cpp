// Video memory on the PC; resident with the feeder, from the one
// translation unit that includes this file (spool_resident.cpp): inline,
// each read is made where it is asked. video_open loads ES with the video
// segment, and nothing needs it back: ES is the resident routines' own
// (gcc makes no string instruction in them, keyspool/program.cmake), and
// the entry stubs restore the caller's.
#include "platform/video.h"

inline void video_open(uint16_t segment) { asm volatile("pushw %0\n\tpopw %%es" : : "ri"(segment) : "memory"); }

inline void video_close() {}

// Row by row, one character a cell: each byte of the text against the
// character of the next cell (CMPSB steps over both, LEA over the
// attribute without touching the flags, so the last comparison is the
// answer, through the pops and the loop over the starts too), from each
// start in turn; then, when it stands there, the hash of the two rows'
// characters (where no flag is read: INC steps), read through ES, into
// the value kept in BP (the caller's BP waits on the stack), and DI on to
// the next row. BX counts the rows by its low byte: 0 is 256 of them. Its
// deepest use of the stack is 12 bytes, at the comparison. The direction
// flag is clear (the entry stubs clear it).
inline uint16_t video_rows_text(uint16_t offset, uint16_t count, uint8_t rows, uint16_t text, uint8_t length) {
  uint16_t shown;
  asm inline volatile(
      "pushw %%bp\n\txorw %%bp, %%bp\n"
      "1:\tpushw %%cx\n\tpushw %%di\n\tsubw %%dx, %%cx\n\tincw %%cx\n"
      "2:\tpushw %%si\n\tpushw %%di\n\tpushw %%cx\n\tmovw %%dx, %%cx\n"
      "3:\tcmpsb\n\tjne 4f\n\tleaw 1(%%di), %%di\n\tloop 3b\n"
      "4:\tpopw %%cx\n\tpopw %%di\n\tpopw %%si\n\tje 5f\n\tleaw 2(%%di), %%di\n\tloop 2b\n"
      "5:\tpopw %%di\n\tpopw %%cx\n\tjne 7f\n"
      "\tpushw %%di\n\tpushw %%cx\n"
      "\taddw %%cx, %%cx\n\tsubw %%cx, %%di\n\txorw %%ax, %%ax\n"
      "6:\trolw %%cl, %%ax\n\txorb %%es:(%%di), %%al\n\tincw %%di\n\tincw %%di\n\tloop 6b\n"
      "\tandw %[hash_bits], %%ax\n\txorw %%ax, %%bp\n\taddw %[row_shown], %%bp\n"
      "\tpopw %%cx\n\tpopw %%di\n"
      "7:\taddw %%cx, %%di\n\taddw %%cx, %%di\n\tdecb %%bl\n\tjnz 1b\n"
      "\txchgw %%bp, %%ax\n\tpopw %%bp"
      : "=a"(shown), "+D"(offset), "+b"(rows)
      : "c"(count), "S"(text), "d"(static_cast<uint16_t>(length)), [hash_bits] "i"(kVideoHashBits),
        [row_shown] "i"(kVideoRowShown)
      : "memory", "cc");
  return shown;
}
