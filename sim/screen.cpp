// The video BIOS of the simulated PC.
#include "platform/screen.h"

#include "sim/sim_pc.h"

void screen_get_mode(uint8_t& columns, uint8_t& active_page) {
  columns = static_cast<uint8_t>(sim.columns);
  active_page = sim.active_page;
}

// The BIOS rows byte holds the last row; without an EGA the BIOS has none,
// and the screen has 25 rows.
void screen_clear() {
  const uint8_t kAttributeLightGrey = 0x07;
  uint8_t bottom_row = sim.ega ? static_cast<uint8_t>(sim.rows - 1) : 24;
  uint8_t right_column = static_cast<uint8_t>(sim.columns - 1);
  for (int r = 0; r <= bottom_row && r < sim.rows; ++r)
    for (int c = 0; c <= right_column && c < sim.columns; ++c)
      sim.cells[static_cast<size_t>(r * sim.columns + c)] = static_cast<uint16_t>(kAttributeLightGrey << 8 | ' ');
  screen_set_cursor(0, 0, 0);
}

void screen_set_cursor(uint8_t page, uint8_t row, uint8_t column) {
  sim.cursor_row[page & 7] = row;
  sim.cursor_column[page & 7] = column;
}

void screen_bell() { ++sim.bell_count; }
