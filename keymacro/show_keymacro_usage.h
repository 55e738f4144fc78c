// KEYMACRO's usage page.
#ifndef KEYMACRO_SHOW_KEYMACRO_USAGE_H
#define KEYMACRO_SHOW_KEYMACRO_USAGE_H

// The usage text, on standard output.
void show_keymacro_usage();

#endif
