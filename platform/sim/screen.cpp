// The video BIOS of the simulated PC.
#include "services/screen.h"

#include "platform/sim/sim_pc.h"

void screen_get_mode(uint8_t& columns, uint8_t& active_page) {
  columns = static_cast<uint8_t>(sim.columns);
  active_page = sim.active_page;
}

bool screen_ega_rows(uint8_t& rows_minus_one) {
  if (!sim.ega) return false;
  rows_minus_one = static_cast<uint8_t>(sim.rows - 1);
  return true;
}

void screen_clear_window(uint8_t bottom_row, uint8_t right_column, uint8_t attribute) {
  for (int r = 0; r <= bottom_row && r < sim.rows; ++r)
    for (int c = 0; c <= right_column && c < sim.columns; ++c)
      sim.cells[static_cast<size_t>(r * sim.columns + c)] = static_cast<uint16_t>(attribute << 8 | ' ');
}

void screen_set_cursor(uint8_t page, uint8_t row, uint8_t column) {
  sim.cursor_row[page & 7] = row;
  sim.cursor_column[page & 7] = column;
}

void screen_bell() { ++sim.bell_count; }
