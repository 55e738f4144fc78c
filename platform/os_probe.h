// The operating system services behind the file presence probe (int 21h
// and the critical-error interrupt 24h on the PC).
#ifndef PLATFORM_OS_PROBE_H
#define PLATFORM_OS_PROBE_H

#include <stdint.h>

// Set to 1 by the probe's critical-error handler; read and cleared by the probe.
extern volatile uint8_t critical_error_flag;

// Keeps the handler now installed for critical errors (35h for 24h) and
// installs this program's own (25h), which enables interrupts, sets
// critical_error_flag to 1 and answers 0, ignore.
void os_install_critical_error_handler();
// Set to 1 by the write's critical-error handler when the user's answer was
// not retry; read and cleared by the program.
extern volatile uint8_t write_error_flag;
// Keeps the handler now installed and installs one that hands each critical
// error on to it, so that the system's own prompt asks the user: retry goes
// back as it is; abort, ignore and fail set write_error_flag and fail the
// call (ignore where the system allows no fail, as DOS 2).
void os_install_write_error_handler();
// Puts the handler kept by either install back (25h). The two are never
// installed together.
void os_restore_critical_error_handler();
// Makes a 43-byte area the one the next find writes its result into (1Ah).
void os_set_transfer_area(uint8_t* area);
// True when an entry matches the NUL-ended name (wildcards, drive and path
// allowed) and the attribute mask (4Eh); false with the error code otherwise.
bool os_find_first(const char* name, uint8_t attribute_mask, uint16_t& error);

#endif
