// Caps Lock and Num Lock, switched by their bits in the keyboard status byte.
// Nothing is sent to the keyboard: the LEDs follow when the BIOS next updates them.
#ifndef KEYBOARD_LOCK_KEYS_H
#define KEYBOARD_LOCK_KEYS_H

#include <stdint.h>

// status := (status AND keep_mask) OR set_bits, as one indivisible update:
// either keep_mask is FFh and bits are set, or set_bits is 00h and bits are
// cleared. The four switches below are such updates.
void lock_keys_update(uint8_t keep_mask, uint8_t set_bits);

void caps_lock_on();
void caps_lock_off();
void num_lock_on();
void num_lock_off();

#endif
