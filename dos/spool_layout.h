// What KEYSPOOL's transient part knows of its resident part on the PC:
// the entry stubs, the vectors they replaced, and where DOS keeps InDOS.
#ifndef PLATFORM_DOS_SPOOL_LAYOUT_H
#define PLATFORM_DOS_SPOOL_LAYOUT_H

#include <stdint.h>

extern "C" {
extern char spool_int16_entry[], spool_int1b_entry[], spool_int08_entry[], spool_int21_entry[];
// Far pointers (offset, then segment) in the order 16h, 1Bh, 08h, 21h.
extern uint32_t spool_old_vectors[4];
// One past the resident part (keyspool.ld); the slots are copied there.
extern char __resident_end[];
// The resident state at the top of the program segment prefix, to 100h.
extern char __resident_state[];
// 1 while the entry stubs' stack is free (spool_hooks.S).
extern uint8_t spool_core_free;
}

// Far pointers (offset, then segment) to the InDOS flag, from int 21h 34h
// when KEYSPOOL goes resident, and to the critical-error flag beside it.
extern uint32_t indos_address;
extern uint32_t critical_error_address;

#endif
