// SCRDUMP FILE: keyrun's screen reader, run in DOSBox after the program
// keyrun started has ended. Writes the visible text page to FILE: the video
// mode, the columns and the rows (one byte each), then each row's characters
// without their attributes. The BIOS data area gives the page's shape and
// where it starts (40:49 mode, 40:4A columns, 40:84 rows less one on an EGA
// or later, 40:4E the page's offset); mode 7 keeps its text at B000h, the
// others at B800h. Exit code 1 when the file can not be written. Not part of
// the DOS release: keyrun alone runs it.
#include "platform/bda.h"
#include "dos/far_byte.h"
#include "platform/os_files.h"
#include "platform/os_program.h"

const uint16_t kBdaVideoMode = 0x49;       // 40:49 the video mode
const uint16_t kBdaVideoColumns = 0x4A;    // 40:4A columns on screen (a word)
const uint16_t kBdaVideoPageStart = 0x4E;  // 40:4E offset of the visible page in video memory

// 132 columns by 60 rows, the largest text mode a VESA BIOS offers.
static uint8_t image[3 + 132 * 60];
static char name[80];

// The first word of the command tail, NUL-ended.
static void take_name() {
  const uint8_t* tail = os_command_tail();
  uint8_t count = tail[0];
  const uint8_t* p = tail + 1;
  while (count > 0 && *p == ' ') ++p, --count;
  uint16_t n = 0;
  while (count > 0 && *p != ' ' && n + 1u < sizeof name) name[n++] = static_cast<char>(*p++), --count;
  name[n] = '\0';
}

extern "C" [[noreturn]] void program_main() {
  take_name();
  uint8_t mode = bda_read_byte(kBdaVideoMode);
  uint16_t columns = bda_read_word(kBdaVideoColumns);
  uint16_t rows = static_cast<uint16_t>(bda_read_byte(kBdaVideoRows) + 1);
  // A BIOS before the EGA leaves 40:84 at 0: its text modes have 25 rows.
  if (rows == 1) rows = 25;
  if (columns > 132) columns = 132;
  if (rows > 60) rows = 60;
  uint16_t segment = mode == 7 ? 0xB000 : 0xB800;
  uint16_t at = bda_read_word(kBdaVideoPageStart);
  image[0] = mode;
  image[1] = static_cast<uint8_t>(columns);
  image[2] = static_cast<uint8_t>(rows);
  uint16_t count = static_cast<uint16_t>(columns * rows);
  for (uint16_t i = 0; i < count; ++i) image[3 + i] = far_byte(segment, static_cast<uint16_t>(at + 2 * i));
  uint16_t handle = 0;
  uint16_t written = 0;
  if (name[0] == '\0' || !os_create(name, handle)) os_exit(1);
  bool ok = os_write(handle, image, static_cast<uint16_t>(3 + count), written) && written == 3 + count;
  if (!os_close(handle) || !ok) os_exit(1);
  os_exit(0);
}
