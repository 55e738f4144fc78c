// The macro file as KEYMACRO reaches it: a name checked against what
// KEYFEED can play, the file written whole or not at all, and its first
// bytes read back.
#ifndef KEYMACRO_MACRO_FILE_H
#define KEYMACRO_MACRO_FILE_H

#include "common/bytes.h"

// Why KEYFEED could never play a macro under this DOS name, said whole
// (it follows the name and ": "), or nullptr: a name longer than its probe
// takes (64 bytes), or holding a "/" (KEYFEED ends without a word there), a
// wildcard (a "?" asks for KEYFEED's help; DOS opens no file by a pattern),
// a blank or a control byte (KEYFEED's name ends at the first blank; DOS
// takes a name up to its first 00h), or a name DOS opens a device by.
// The device check's critical errors are answered as the write's
// (replacement_begin). name.data must be followed by a NUL.
const char* unplayable_name_reason(ByteView name);

// Writes the text whole into a new file, which then takes the place of a
// file of the name (services/replacement.h). On any failure, false: a file
// of the name is exactly as it was and no new file is left. name.data must
// be followed by a NUL.
bool write_macro_text(ByteView name, ByteView text);

// The file's first head.capacity bytes, in head. False when the file can
// not be opened or read. name.data must be followed by a NUL.
bool read_macro_head(ByteView name, ByteString& head);

#endif
