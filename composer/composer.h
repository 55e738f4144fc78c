// KEYMACRO, the composer: writes a macro file from keys named on its
// command line, as KEYTAPER would have recorded them, and shows what KEYFEED
// will load from a macro file. One front end for the DOS program
// (KEYMACRO.COM) and the host program (keymacro).
#ifndef COMPOSER_COMPOSER_H
#define COMPOSER_COMPOSER_H

#include "common/bytes.h"
#include "common/packed_text.h"
#include "composer/arguments.h"

// Every text of the program (generated/keymacro_texts.h), unpacked by
// unpack_keymacro_texts, which keymacro_main calls first; each text is a
// view into it.
extern uint8_t keymacro_texts[];
void unpack_keymacro_texts();
inline ByteView keymacro_text(TextSpan span) { return ByteView{keymacro_texts + span.at, span.length}; }
// A message of composer/texts.txt, ended by its 00h.
inline const char* keymacro_message(TextSpan span) { return reinterpret_cast<const char*>(keymacro_texts + span.at); }

// The main routine: the usage for no arguments or "?", "/?" or "--help"
// alone; one argument shows that file; more write the file with the keys.
// On DOS a name KEYFEED can not play is refused, to list as to write.
// Returns the exit code: 1 when the key list or the name is refused or the
// file can not be read or written, else 0.
uint8_t keymacro_main(ArgList args);

// The DOS program's main routine: keymacro_main on the command tail split
// into arguments.
uint8_t keymacro_tail_main();

// Lists the keys KEYFEED loads from the file, their count, and which bytes
// it ignores and why. False, with nothing printed, when the file can not be
// read. name.data must be followed by a NUL.
bool show_macro_file(ByteView name);

// The usage text, on standard output.
void show_keymacro_usage();

#endif
