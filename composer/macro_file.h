// The macro file as KEYMACRO reaches it: a name checked against what
// KEYFEED can play, the file written whole or not at all, and its first
// bytes read back.
#ifndef COMPOSER_MACRO_FILE_H
#define COMPOSER_MACRO_FILE_H

#include "common/bytes.h"

// Why KEYFEED could never play a macro under this DOS name, or nullptr: a
// name longer than its probe takes (64 bytes), or holding a "/" (KEYFEED
// ends without a word there), a wildcard (a "?" asks for KEYFEED's help;
// DOS opens no file by a pattern), a blank or a control byte (KEYFEED's
// name ends at the first blank; DOS takes a name up to its first 00h).
const char* unplayable_name_reason(ByteView name);

// Creates the file, or cuts an existing one to 0 bytes, and writes the text.
// When a write or the close fails, the file is removed, so no part of a
// macro is left to play; a file that could not be created is left as it
// was. name.data must be followed by a NUL. False on any failure.
bool write_macro_text(ByteView name, ByteView text);

// The file's first head.capacity bytes, in head. False when the file can
// not be opened or read. name.data must be followed by a NUL.
bool read_macro_head(ByteView name, ByteString& head);

#endif
