#include "keyspool/screen_text.h"

#include "platform/bda.h"
#include "platform/video.h"

const uint16_t kBdaVideoMode = 0x49;     // 40:49 video mode
const uint16_t kBdaVideoColumns = 0x4A;  // 40:4A columns on screen
const uint16_t kBdaPageStart = 0x4E;     // 40:4E offset of the visible page
const uint8_t kMonochromeMode = 7;

// One walk over the page's cells, the column counted along: a match may
// start wherever the rest of the row has room for the text and holds it.
bool screen_shows(uint16_t text, uint8_t length) {
  uint16_t count = length;
  uint8_t mode = bda_read_byte(kBdaVideoMode);
  if (mode > 3 && mode != kMonochromeMode) return false;
  uint16_t segment = mode == kMonochromeMode ? 0xB000 : 0xB800;
  uint8_t last_row = bda_read_byte(kBdaVideoRows);
  uint16_t cells = static_cast<uint16_t>((last_row == 0 ? 25 : last_row + 1) * bda_read_word(kBdaVideoColumns));
  uint16_t at = bda_read_word(kBdaPageStart);
  uint16_t room = 0;  // cells from here to the row's end
  for (; cells != 0; --cells, at = static_cast<uint16_t>(at + 2), --room) {
    if (room == 0) room = bda_read_word(kBdaVideoColumns);
    if (room >= count && video_shows_text(segment, at, text, length)) return true;
  }
  return false;
}
