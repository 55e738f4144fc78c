// The video BIOS, int 10h. As in every wrapper of this folder, the asm loads
// its 16-bit registers itself (see os_files.cpp for why).
#include "services/screen.h"

#include "keyboard/bda.h"

void screen_get_mode(uint8_t& columns, uint8_t& active_page) {
  uint16_t ax;
  uint16_t bx;
  asm volatile("movw $0x0F00, %%ax\n\tint $0x10" : "=a"(ax), "=b"(bx) : : "memory", "cc");
  columns = static_cast<uint8_t>(ax >> 8);
  active_page = static_cast<uint8_t>(bx >> 8);
}

// A BIOS without the EGA information call returns with BL as it was.
bool screen_ega_rows(uint8_t& rows_minus_one) {
  uint16_t ax;
  uint16_t bx;
  uint16_t cx;
  asm volatile("movw $0x1200, %%ax\n\tmovw $0x0010, %%bx\n\tint $0x10"
               : "=a"(ax), "=b"(bx), "=c"(cx)
               :
               : "memory", "cc");
  if (static_cast<uint8_t>(bx) == 0x10) return false;
  rows_minus_one = bda_read_byte(kBdaVideoRows);
  return true;
}

// Some BIOSes lose BP in the scroll call, so it is kept around it.
void screen_clear_window(uint8_t bottom_row, uint8_t right_column, uint8_t attribute) {
  uint16_t bx = static_cast<uint16_t>(attribute << 8);
  uint16_t dx = static_cast<uint16_t>(bottom_row << 8 | right_column);
  uint16_t ax;
  uint16_t cx;
  asm volatile(
      "movw $0x0600, %%ax\n\t"
      "movw %w[bx], %%bx\n\t"
      "movw $0x0000, %%cx\n\t"
      "pushl %%ebp\n\t"
      "int $0x10\n\t"
      "popl %%ebp"
      : "=&a"(ax), "=&b"(bx), "=&c"(cx), "+d"(dx)
      : [bx] "g"(bx)
      : "memory", "cc");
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
