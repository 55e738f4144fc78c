// KEYTAPER, the recorder: records up to 15 keystrokes into a macro file
// that KEYFEED plays.
#ifndef RECORDER_RECORDER_H
#define RECORDER_RECORDER_H

#include "common/key_types.h"

// The program's main routine. Ends the program on every path.
[[noreturn]] void keytaper_main();

// Throws away every key already waiting, then waits for the next one: its
// character code (1 to 255), or its scan code negated (-255 to 0).
KeyCode read_key_code();

// The usage page, a key wait and the notice page; then ends the program.
[[noreturn]] void show_recorder_help();

#endif
