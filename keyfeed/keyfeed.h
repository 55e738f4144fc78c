// KEYFEED, the injector: empties the type-ahead buffer, applies the lock
// switches and loads a macro file's keys for the next program.
#ifndef KEYFEED_KEYFEED_H
#define KEYFEED_KEYFEED_H

#include "common/bytes.h"
#include "common/packed_text.h"

// Every text of the program, unpacked by keyfeed_main when it starts
// (generated/keyfeed_texts.h); each text is a view into it.
extern uint8_t keyfeed_texts[];
inline ByteView keyfeed_text(TextSpan span) { return ByteView{keyfeed_texts + span.at, span.length}; }

// The program's main routine. Ends the program on every path.
[[noreturn]] void keyfeed_main();

// Loads the named macro file into the type-ahead buffer and ends with exit
// code 0, or reports that it can not be located and ends with exit code 1,
// so a batch file can tell with IF ERRORLEVEL 1.
[[noreturn]] void inject_macro_file(ByteView name);

// The usage page, a key wait and the notice page; then ends the program.
[[noreturn]] void show_injector_help();

#endif
