// The DOS program's start: KEYMACRO.COM has its arguments in the command
// tail, which the host program never has.
#ifndef KEYMACRO_KEYMACRO_TAIL_MAIN_H
#define KEYMACRO_KEYMACRO_TAIL_MAIN_H

#include <stdint.h>

// keymacro_main on the command tail split into arguments.
uint8_t keymacro_tail_main();

#endif
