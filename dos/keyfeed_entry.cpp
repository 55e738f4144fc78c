// KEYFEED's entry point: the start-up code calls program_main.
#include "keyfeed/keyfeed.h"

extern "C" [[noreturn]] void program_main() { keyfeed_main(); }
