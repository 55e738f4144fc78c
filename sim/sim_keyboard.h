// The keyboard ring of the simulated PC as the BIOS services use it.
#ifndef PLATFORM_SIM_SIM_KEYBOARD_H
#define PLATFORM_SIM_SIM_KEYBOARD_H

#include <string>

#include "common/key_types.h"

bool sim_ring_has_key();
// Removes the key word at head.
KeyWord sim_ring_take();
// Services 00h and 01h of an enhanced-keyboard BIOS drop the keys only that
// keyboard has (F11, F12 and their shifted forms: no character, scan code
// 85h or above) and hand out a cursor key's E0h character as 00h.
bool sim_bios_drops(KeyWord word);
KeyWord sim_bios_standard_form(KeyWord word);
// When the ring is empty, the user types the next of the test's keys; with
// none left the program would wait for ever, which fails the test.
void sim_wait_for_key(const std::string& who);

#endif
