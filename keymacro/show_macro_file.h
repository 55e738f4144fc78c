// KEYMACRO's listing of a macro file.
#ifndef KEYMACRO_SHOW_MACRO_FILE_H
#define KEYMACRO_SHOW_MACRO_FILE_H

#include "common/bytes.h"

// Lists the keys KEYFEED loads from the file, their count, and which bytes
// it ignores and why. False, with nothing printed, when the file can not be
// read. name.data must be followed by a NUL.
bool show_macro_file(ByteView name);

#endif
