#include "keyspool/screen_text.h"

#include "platform/bda.h"
#include "platform/video.h"

const uint16_t kBdaVideoMode = 0x49;     // 40:49 video mode
const uint16_t kBdaVideoColumns = 0x4A;  // 40:4A columns on screen
const uint16_t kBdaPageStart = 0x4E;     // 40:4E offset of the visible page
const uint8_t kMonochromeMode = 7;

bool screen_shows(const uint8_t* text, uint8_t length) {
  uint8_t mode = bda_read_byte(kBdaVideoMode);
  if (mode > 3 && mode != kMonochromeMode) return false;
  uint16_t segment = mode == kMonochromeMode ? 0xB000 : 0xB800;
  uint16_t columns = bda_read_word(kBdaVideoColumns);
  uint8_t rows = static_cast<uint8_t>(bda_read_byte(kBdaVideoRows) + 1);
  if (rows == 1) rows = 25;
  uint16_t row_start = bda_read_word(kBdaPageStart);
  for (; rows != 0; --rows, row_start = static_cast<uint16_t>(row_start + 2 * columns)) {
    for (uint16_t column = 0; column + length <= columns; ++column) {
      uint16_t at = static_cast<uint16_t>(row_start + 2 * column);
      uint8_t i = 0;
      while (i < length && video_read_byte(segment, static_cast<uint16_t>(at + 2 * i)) == text[i]) ++i;
      if (i == length) return true;
    }
  }
  return false;
}
