// The program's start and end as the operating system gives them.
#ifndef PLATFORM_OS_PROGRAM_H
#define PLATFORM_OS_PROGRAM_H

#include <stdint.h>

// The command tail as stored at offset 80h of the program segment prefix:
// the count byte, then the bytes (a CR follows them, not counted).
const uint8_t* os_command_tail();
// Sets whether DOS checks for Ctrl+C and Ctrl+Break at every call (BREAK ON,
// 1) or at console calls only (0), and returns the setting it had (33h).
// A Ctrl+C typed meanwhile waits in the keyboard for the next check.
uint8_t os_swap_break_checking(uint8_t checking);
// Ends the program with an exit code (21h/4Ch). Does not return.
[[noreturn]] void os_exit(uint8_t code);

#endif
