// Caps Lock and Num Lock, switched by their bits in the keyboard status byte.
// Nothing is sent to the keyboard: the LEDs follow when the BIOS next updates them.
#ifndef KEYBOARD_LOCK_KEYS_H
#define KEYBOARD_LOCK_KEYS_H

void caps_lock_on();
void caps_lock_off();
void num_lock_on();
void num_lock_off();

#endif
