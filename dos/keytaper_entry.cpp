// KEYTAPER's entry point: the start-up code calls program_main.
#include "keytaper/keytaper.h"

extern "C" [[noreturn]] void program_main() { keytaper_main(); }
