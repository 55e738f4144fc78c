// KEYMACRO's entry point: the start-up code calls program_main.
#include "keymacro/keymacro_tail_main.h"
#include "platform/os_program.h"

extern "C" [[noreturn]] void program_main() { os_exit(keymacro_tail_main()); }
