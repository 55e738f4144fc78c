// KEYSPOOL's entry point: the start-up code calls program_main.
#include "keyspool/keyspool.h"

extern "C" [[noreturn]] void program_main() { keyspool_main(); }
