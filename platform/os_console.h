// The operating system's console input (int 21h on the PC). Output goes
// through os_write on standard output (platform/os_files.h).
#ifndef PLATFORM_OS_CONSOLE_H
#define PLATFORM_OS_CONSOLE_H

#include <stdint.h>

// Buffered line input with the system's echo and editing (21h/0Ah). buffer[0]
// holds the capacity including the closing CR; on return buffer[1] holds the
// count of typed bytes, which follow from buffer[2], then the CR.
void os_line_input(uint8_t* buffer);
// Takes a waiting character without waiting, echo or break check (21h/06h,
// DL=FFh). Returns false, leaving character unchanged, when none waits. An
// extended key comes as 00h, then its scan code on the next call.
bool os_console_poll(uint8_t& character);
// Polls as os_console_poll does until a character comes and throws it away;
// after a 00h it polls once more, which takes the extended key's scan code.
void os_console_wait_key();

#endif
