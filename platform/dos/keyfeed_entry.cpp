// KEYFEED's entry point: the start-up code calls program_main.
#include "injector/injector.h"

extern "C" [[noreturn]] void program_main() { keyfeed_main(); }
