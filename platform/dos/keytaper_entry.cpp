// KEYTAPER's entry point: the start-up code calls program_main.
#include "recorder/recorder.h"

extern "C" [[noreturn]] void program_main() { keytaper_main(); }
