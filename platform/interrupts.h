// The processor's interrupt flag, for changes that the keyboard interrupt
// must never see half made (CLI, STI, PUSHF/POPF on the PC; a flag of the
// simulated PC, which logs each BIOS data-area write with its state).
#ifndef PLATFORM_INTERRUPTS_H
#define PLATFORM_INTERRUPTS_H

#include <stdint.h>

// Disables maskable interrupts.
void interrupts_off();
// Enables maskable interrupts, whatever their state was before.
void interrupts_on();
// Disables maskable interrupts and returns what is needed to put back the
// state they were in: code called inside an interrupt must not enable them.
uint16_t interrupts_save_off();
// Puts back the state interrupts_save_off found.
void interrupts_restore(uint16_t saved);

#endif
