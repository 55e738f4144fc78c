// KEYMACRO's listing of a macro file.
#ifndef KEYMACRO_SHOW_MACRO_FILE_H
#define KEYMACRO_SHOW_MACRO_FILE_H

#include "common/bytes.h"

// Lists the keys KEYFEED loads from the file, their count, and which bytes
// it ignores and why. False, with nothing printed, when the file can not be
// read. name.data must be followed by a NUL.
bool show_macro_file(ByteView name);

// On standard output: the label, n and " key" or " keys", then the line's
// end, as the listing counts the keys.
void put_keys_line(const char* label, uint16_t n);

#endif
