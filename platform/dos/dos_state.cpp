// InDOS and the critical-error flag on the PC; resident with the feeder.
// KEYSPOOL finds InDOS (int 21h 34h) before it goes resident; the
// critical-error flag is the byte before it (DOS 3.1 and later, FreeDOS,
// DOSBox) or after it (DOS 2 and 3.0).
#include "platform/dos_state.h"

#include "platform/dos/spool_layout.h"

uint32_t indos_address;
uint32_t critical_error_address;

// Only KEYSPOOL's resident part asks, from the one translation unit that
// includes this file (spool_resident.cpp, before the feeder): inline, each
// check is made where it is asked. LES takes the far pointer whole; ES is
// the resident routines' own (platform/dos/video.cpp).
static inline bool dos_byte_set(const uint32_t& address) {
  uint8_t value;
  asm inline volatile("lesw %1, %%bx\n\tmovb %%es:(%%bx), %0"
                      : "=q"(value)
                      : "m"(address)
                      : "bx", "memory");
  return value != 0;
}

inline bool dos_busy() { return dos_byte_set(indos_address); }

inline bool dos_critical_error() { return dos_byte_set(critical_error_address); }
