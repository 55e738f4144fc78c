// The video BIOS services the console needs (int 10h on the PC).
#ifndef SERVICES_SCREEN_H
#define SERVICES_SCREEN_H

#include <stdint.h>

// Column count of the current video mode and the active display page (10h/0Fh).
void screen_get_mode(uint8_t& columns, uint8_t& active_page);
// True when an EGA-class BIOS answers the information query (10h/12h BL=10h);
// rows_minus_one is then the BIOS rows byte at 40:84. Unchanged otherwise.
bool screen_ega_rows(uint8_t& rows_minus_one);
// Fills rows 0..bottom_row, columns 0..right_column with blanks of the
// attribute (10h/06h, AL=0).
void screen_clear_window(uint8_t bottom_row, uint8_t right_column, uint8_t attribute);
// Puts the cursor of a display page at a 0-based row and column (10h/02h).
void screen_set_cursor(uint8_t page, uint8_t row, uint8_t column);
// Teletype output of the bell character, which sounds the speaker (10h/0Eh).
void screen_bell();

#endif
