// Video memory of the simulated PC: its cells are the text page that
// starts at the page offset in the data area (40:4E), at B800h (or B000h
// for mode 7), two bytes a cell, the character first.
#include "platform/video.h"

#include "platform/sim/sim_pc.h"
#include "platform/sim/sim_spool.h"

static uint8_t video_read_byte(uint16_t segment, uint16_t offset) {
  uint16_t expected = sim.bda[0x49] == 7 ? 0xB000 : 0xB800;
  if (segment != expected) throw SimHang("video memory read at the wrong segment");
  uint32_t at = static_cast<uint16_t>(offset - sim_bda_word(0x4E));
  if (at / 2 >= sim.cells.size()) return 0x00;
  uint16_t cell = sim.cells[at / 2];
  return static_cast<uint8_t>(at % 2 == 0 ? cell : cell >> 8);
}

bool video_shows_text(uint16_t segment, uint16_t offset, uint16_t text, uint8_t length) {
  if (sim_spool.during_search) sim_spool.during_search();
  for (uint8_t i = 0; i < length; ++i)
    if (video_read_byte(segment, static_cast<uint16_t>(offset + 2 * i)) != sim_resident_byte(static_cast<uint16_t>(text + i)))
      return false;
  return true;
}
