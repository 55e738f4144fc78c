// KEYMACRO's usage page.
#ifndef KEYMACRO_SHOW_KEYMACRO_USAGE_H
#define KEYMACRO_SHOW_KEYMACRO_USAGE_H

#include <stdint.h>

// The usage text, on the handle (standard output, or standard error for
// a usage error).
void show_keymacro_usage(uint16_t handle);

#endif
