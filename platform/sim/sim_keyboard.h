// The keyboard ring of the simulated PC as the BIOS services use it.
#ifndef PLATFORM_SIM_SIM_KEYBOARD_H
#define PLATFORM_SIM_SIM_KEYBOARD_H

#include <string>

#include "common/key_types.h"

bool sim_ring_has_key();
// Removes the key word at head.
KeyWord sim_ring_take();
// When the ring is empty, the user types the next of the test's keys; with
// none left the program would wait for ever, which fails the test.
void sim_wait_for_key(const std::string& who);

#endif
