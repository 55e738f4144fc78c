// The video BIOS services the console needs (int 10h on the PC).
#ifndef PLATFORM_SCREEN_H
#define PLATFORM_SCREEN_H

#include <stdint.h>

// Column count of the current video mode and the active display page (10h/0Fh).
void screen_get_mode(uint8_t& columns, uint8_t& active_page);
// Clears the screen: rows 0 to the last row, columns 0 to the mode's last
// column (10h/0Fh), to blanks on attribute 07h (10h/06h, AL=0), then puts
// the cursor of page 0 at row 0, column 0 (10h/02h). The last row is the
// BIOS rows byte at 40:84 when an EGA-class BIOS answers the information
// query (10h/12h BL=10h), else row 24.
void screen_clear();
// Puts the cursor of a display page at a 0-based row and column (10h/02h).
void screen_set_cursor(uint8_t page, uint8_t row, uint8_t column);
// Teletype output of the bell character, which sounds the speaker (10h/0Eh).
void screen_bell();

#endif
