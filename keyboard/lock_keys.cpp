#include "keyboard/lock_keys.h"

#include "platform/bda.h"

// Each switch is one indivisible update of the status byte, because the
// keyboard interrupt may change its other bits at any moment.
void lock_keys_update(uint8_t keep_mask, uint8_t set_bits) {
  bda_update_byte(kBdaKeyboardStatus, keep_mask, set_bits);
}

void caps_lock_on() { lock_keys_update(0xFF, kStatusCapsLock); }
void caps_lock_off() { lock_keys_update(0xFF & ~kStatusCapsLock, 0x00); }
void num_lock_on() { lock_keys_update(0xFF, kStatusNumLock); }
void num_lock_off() { lock_keys_update(0xFF & ~kStatusNumLock, 0x00); }
