// KEYSPOOL: stays resident with a macro of any length (up to 2,000 keys)
// and hands its keys, one at a time, to each program as it asks for a key;
// the keys of the first 15 are what KEYFEED plays of the same file. The
// room holds its main routine and the feeder that stays resident.
#ifndef KEYSPOOL_KEYSPOOL_H
#define KEYSPOOL_KEYSPOOL_H

// KEYSPOOL's main routine: its command tail, the resident copy, the macro.
[[noreturn]] void keyspool_main();

#endif
