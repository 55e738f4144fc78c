// KEYTAPER, the recorder: records up to 15 keystrokes into a macro file
// that KEYFEED plays.
#ifndef KEYTAPER_KEYTAPER_H
#define KEYTAPER_KEYTAPER_H

#include "common/bytes.h"
#include "common/key_types.h"
#include "common/packed_text.h"

// Every text of the program, unpacked by keytaper_main when it starts
// (generated/keytaper_texts.h); each text is a view into it.
extern uint8_t keytaper_texts[];
inline ByteView keytaper_text(TextSpan span) { return ByteView{keytaper_texts + span.at, span.length}; }

// The program's main routine. Ends the program on every path.
[[noreturn]] void keytaper_main();

// Throws away every key already waiting, then waits for the next one: its
// character code (1 to 255), or its scan code negated (-255 to 0).
KeyCode read_key_code();

// The usage page, a key wait and the notice page; then ends the program.
[[noreturn]] void show_recorder_help();

#endif
