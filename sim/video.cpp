// Video memory of the simulated PC: its cells are the text page that
// starts at the page offset in the data area (40:4E), at B800h (or B000h
// for mode 7), two bytes a cell, the character first.
#include "platform/video.h"

#include <string>

#include "sim/sim_pc.h"
#include "sim/sim_spool.h"

static uint16_t open_segment = 0;

void video_open(uint16_t segment) {
  uint16_t expected = sim.bda[0x49] == 7 ? 0xB000 : 0xB800;
  if (segment != expected) throw SimHang("video memory opened at the wrong segment");
  open_segment = segment;
}

void video_close() { open_segment = 0; }

static uint8_t video_read_byte(uint16_t offset) {
  if (open_segment == 0) throw SimHang("video memory read without video_open");
  uint32_t at = static_cast<uint16_t>(offset - sim_bda_word(0x4E));
  if (at / 2 >= sim.cells.size()) return 0x00;
  uint16_t cell = sim.cells[at / 2];
  return static_cast<uint8_t>(at % 2 == 0 ? cell : cell >> 8);
}

// One row: 0 when the text does not stand in it, else 8000h with the row's hash.
static uint16_t row_text(uint16_t offset, uint16_t count, uint16_t text, uint8_t length) {
  if (length == 0 || length > count) throw SimHang("a text of " + std::to_string(length) + " in " + std::to_string(count) + " cells");
  bool shows = false;
  for (uint16_t start = 0; start <= count - length && !shows; ++start) {
    if (sim_spool.during_search) sim_spool.during_search();
    uint8_t i = 0;
    uint16_t at = static_cast<uint16_t>(offset + 2 * start);
    while (i < length && video_read_byte(static_cast<uint16_t>(at + 2 * i)) == sim_resident_byte(static_cast<uint16_t>(text + i)))
      ++i;
    shows = i == length;
  }
  if (!shows) return 0;
  uint16_t hash = 0;
  uint16_t above = static_cast<uint16_t>(offset - 2 * count);
  for (uint16_t i = 0; i < 2 * count; ++i) {
    unsigned turn = static_cast<unsigned>(2 * count - i) % 16;  // the cells still to come
    hash = static_cast<uint16_t>((hash << turn | hash >> ((16 - turn) % 16)) & 0xFFFF);
    hash = static_cast<uint16_t>(hash ^ video_read_byte(static_cast<uint16_t>(above + 2 * i)));
  }
  return static_cast<uint16_t>(hash | 0x8000);
}

uint16_t video_rows_text(uint16_t offset, uint16_t count, uint8_t rows, uint16_t text, uint8_t length) {
  uint16_t shown = 0;
  do {
    uint16_t found = row_text(offset, count, text, length);
    if (found != 0) shown = static_cast<uint16_t>((shown ^ (found & kVideoHashBits)) + kVideoRowShown);
    offset = static_cast<uint16_t>(offset + 2 * count);
  } while (--rows != 0);
  return shown;
}
