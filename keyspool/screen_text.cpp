#include "keyspool/screen_text.h"

#include "keyspool/feeder.h"
#include "platform/bda.h"
#include "platform/video.h"

const uint16_t kBdaVideoMode = 0x49;     // 40:49 video mode
const uint16_t kBdaVideoColumns = 0x4A;  // 40:4A columns on screen
const uint16_t kBdaPageStart = 0x4E;     // 40:4E offset of the visible page
const uint8_t kMonochromeMode = 7;

// Row by row (platform/video.h): a match may start wherever the rest of
// the row has room for the text and holds it; a row that shows it adds one
// to the count and takes the hash of its characters and those of the row
// above it into the rest by exclusive or. The same rows in any order give
// the same value, so text that scrolls stays the same; text shown again
// elsewhere, after a screen clear, has other rows above it. The row above
// the first lies before the page: in video memory still.
uint16_t screen_rows_showing() {
  uint16_t text = feeder.text;
  uint8_t length = feeder.wait_length;
  uint16_t columns = bda_read_word(kBdaVideoColumns);
  if (columns < length) return 0;
  uint8_t mode = bda_read_byte(kBdaVideoMode);
  if (mode == kMonochromeMode) {
    video_open(0xB000);
  } else {
    if (mode > 3) return 0;
    video_open(0xB800);
  }
  uint8_t rows = static_cast<uint8_t>(bda_read_byte(kBdaVideoRows) + 1);
  if (rows == 1) rows = 25;
  uint16_t shown = video_rows_text(bda_read_word(kBdaPageStart), columns, rows, text, length);
  video_close();
  return shown;
}
