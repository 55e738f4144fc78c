// KEYMACRO's scripts: the key names of a text file, named as @FILE among
// the keys, for macros longer than a DOS command line holds.
#ifndef KEYMACRO_SCRIPT_H
#define KEYMACRO_SCRIPT_H

#include "common/bytes.h"

// A script is read whole into one buffer of the program's segment.
const uint16_t kScriptBytesMax = 8192;

// True for an argument that names a script: "@" and a name.
inline bool names_script(ByteView arg) { return arg.length > 1 && arg.data[0] == '@'; }

// The script's name: the argument after its "@", still followed by a NUL.
inline ByteView script_name(ByteView arg) { return ByteView{arg.data + 1, static_cast<uint16_t>(arg.length - 1)}; }

// Reads the script the argument names, replacing the one read before.
// False, with the one line that says why on standard error, when it can
// not be read or holds more than kScriptBytesMax bytes.
bool script_load(ByteView arg);

// Where the walk through the loaded script stands.
struct ScriptCursor {
  uint16_t at;
  uint16_t line;  // from 1
  bool line_start;  // nothing but blanks before `at` on its line
};

inline ScriptCursor script_start() { return ScriptCursor{0, 1, true}; }

// The next word of the script, as the command line gives its arguments:
// words end at blanks, tabs and line ends (CR LF or LF) outside double
// quotes, and a line end closes any quote. A line whose first word opens
// with ";" is a comment; a Ctrl+Z (1Ah) ends the script, as DOS editors
// end a text. False at the end; cursor.line is the word's line.
bool script_next_word(ScriptCursor& cursor, ByteView& word);

#endif
