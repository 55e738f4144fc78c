// The keyboard BIOS of the simulated PC reads the ring in the data-area
// image, as int 16h does: head advances by 2 and wraps at the ring's end.
#include "platform/key_bios.h"

#include "sim/sim_keyboard.h"
#include "sim/sim_pc.h"

bool peek_key_word() {
  while (sim_ring_has_key() && sim_bios_drops(sim_bda_word(sim_bda_word(0x1A)))) sim_ring_take();
  return sim_ring_has_key();
}

KeyWord take_key_word() {
  for (;;) {
    sim_wait_for_key("a keyboard BIOS read");
    KeyWord word = sim_ring_take();
    if (!sim_bios_drops(word)) return sim_bios_standard_form(word);
  }
}
