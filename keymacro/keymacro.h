// KEYMACRO: writes a macro file from keys named on its command line (or in
// a script it names, script.h), as KEYTAPER would have recorded them, and
// shows what KEYFEED will load from a macro file. One front end for the DOS program (KEYMACRO.COM) and the
// host program (keymacro); keymacro_texts.h holds its texts, and the DOS
// program starts at keymacro_tail_main.
#ifndef KEYMACRO_KEYMACRO_H
#define KEYMACRO_KEYMACRO_H

#include "common/bytes.h"
#include "keymacro/arguments.h"

// The DOS program's main routine: the usage for no arguments or "?", "/?"
// or "--help" alone, else keymacro_run.
uint8_t keymacro_main(ArgList args);

// With the texts unpacked and at least one argument: one argument shows
// that file; more write the file with the keys (an argument "@SCRIPT"
// stands for the keys its script names). On DOS a name KEYFEED can not
// play is refused, to list as to write; "/S" first is refused. A file
// written is said in one line on standard output. Returns the exit code: 1 when the key list or the name is refused or a file can not
// be read or written, else 0.
uint8_t keymacro_run(ArgList args);

#endif
