// The keyboard BIOS of the simulated PC reads the ring in the data-area
// image, as int 16h does: head advances by 2 and wraps from 3Eh to 1Eh.
#include "recorder/key_bios.h"

#include "platform/sim/sim_keyboard.h"
#include "platform/sim/sim_pc.h"

bool peek_key_word() { return sim_ring_has_key(); }

KeyWord take_key_word() {
  sim_wait_for_key("a keyboard BIOS read");
  return sim_ring_take();
}
