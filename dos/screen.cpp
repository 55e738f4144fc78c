// The video BIOS, int 10h. As in every wrapper of this folder, the asm loads
// its 16-bit registers itself (see os_files.cpp for why).
#include "platform/screen.h"

#include "platform/bda.h"


void screen_get_mode(uint8_t& columns, uint8_t& active_page) {
  uint16_t ax;
  uint16_t bx;
  asm volatile("movw $0x0F00, %%ax\n\tint $0x10" : "=a"(ax), "=b"(bx) : : "memory", "cc");
  columns = static_cast<uint8_t>(ax >> 8);
  active_page = static_cast<uint8_t>(bx >> 8);
}

// One piece of assembly for the four BIOS calls: the mode's columns, the
// EGA query (a BIOS without it returns with BL as it was, 10h: then the
// last row is 24), the scroll that blanks the window on attribute 07h, and
// the cursor of page 0 home. Some BIOSes lose BP in the scroll call, so it
// is kept around it.
void screen_clear() {
  asm volatile(
      "movw $0x0F00, %%ax\n\t"
      "int $0x10\n\t"
      "pushw %%ax\n\t"
      "movw $0x1200, %%ax\n\t"
      "movw $0x0010, %%bx\n\t"
      "int $0x10\n\t"
      "popw %%dx\n\t"
      "movb %%dh, %%dl\n\t"
      "decb %%dl\n\t"
      "movb $24, %%dh\n\t"
      "cmpb $0x10, %%bl\n\t"
      "je 1f\n\t"
      "pushw %%es\n\t"
      "pushw $0x40\n\t"
      "popw %%es\n\t"
      "movb %%es:%c[rows_byte], %%dh\n\t"
      "popw %%es\n"
      "1:\n\t"
      "movw $0x0600, %%ax\n\t"
      "movw $0x0700, %%bx\n\t"
      "xorw %%cx, %%cx\n\t"
      "pushl %%ebp\n\t"
      "int $0x10\n\t"
      "popl %%ebp\n\t"
      "movw $0x0200, %%ax\n\t"
      "xorw %%bx, %%bx\n\t"
      "xorw %%dx, %%dx\n\t"
      "int $0x10"
      :
      : [rows_byte] "i"(kBdaVideoRows)
      : "ax", "bx", "cx", "dx", "memory", "cc");
}

void screen_set_cursor(uint8_t page, uint8_t row, uint8_t column) {
  uint16_t ax;
  uint16_t bx = static_cast<uint16_t>(page << 8);
  uint16_t dx = static_cast<uint16_t>(row << 8 | column);
  asm volatile("movw $0x0200, %%ax\n\tint $0x10" : "=a"(ax) : "b"(bx), "d"(dx) : "memory", "cc");
}

void screen_bell() {
  uint16_t ax;
  uint16_t bx;
  asm volatile("movw $0x0E07, %%ax\n\tmovw $0x0007, %%bx\n\tint $0x10" : "=a"(ax), "=b"(bx) : : "memory", "cc");
}
