#include "keyboard/lock_keys.h"

#include "keyboard/bda.h"

// Each switch is one indivisible update of the status byte, because the
// keyboard interrupt may change its other bits at any moment.
void caps_lock_on() { bda_update_byte(kBdaKeyboardStatus, 0xFF, kStatusCapsLock); }
void caps_lock_off() { bda_update_byte(kBdaKeyboardStatus, 0xFF & ~kStatusCapsLock, 0x00); }
void num_lock_on() { bda_update_byte(kBdaKeyboardStatus, 0xFF, kStatusNumLock); }
void num_lock_off() { bda_update_byte(kBdaKeyboardStatus, 0xFF & ~kStatusNumLock, 0x00); }
