// The operating system services behind the file presence probe (int 21h
// and the critical-error interrupt 24h on the PC).
#ifndef SERVICES_OS_PROBE_H
#define SERVICES_OS_PROBE_H

#include <stdint.h>

// An interrupt vector: segment in the high word, offset in the low word.
typedef uint32_t FarPointer;

// Set to 1 by the probe's critical-error handler; read and cleared by the probe.
extern volatile uint8_t critical_error_flag;

// The handler now installed for critical errors (35h for 24h).
FarPointer os_get_critical_error_handler();
// Installs a critical-error handler (25h for 24h).
void os_set_critical_error_handler(FarPointer handler);
// The address of this program's critical-error handler: it enables
// interrupts, sets critical_error_flag to 1 and answers 0, ignore.
FarPointer critical_error_handler();
// Makes a 43-byte area the one the next find writes its result into (1Ah).
void os_set_transfer_area(uint8_t* area);
// True when an entry matches the NUL-ended name (wildcards, drive and path
// allowed) and the attribute mask (4Eh); false with the error code otherwise.
bool os_find_first(const char* name, uint8_t attribute_mask, uint16_t& error);

#endif
