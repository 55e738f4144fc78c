// InDOS and the critical-error flag on the PC; resident with the feeder.
// KEYSPOOL finds InDOS (int 21h 34h) before it goes resident; the
// critical-error flag is the byte before it (DOS 3.1 and later, FreeDOS,
// DOSBox) or after it (DOS 2 and 3.0).
#include "platform/dos_state.h"

#include "dos/spool_layout.h"

uint32_t indos_address;
uint32_t critical_error_address;

// Only KEYSPOOL's resident part asks, from the one translation unit that
// includes this file (spool_resident.cpp, before the feeder): inline, each
// check is made where it is asked. LES takes the far pointer whole; ES is
// the resident routines' own (dos/video.cpp). The comparison's
// zero flag is the answer, which the caller's test takes as it is.
static inline bool dos_byte_set(const uint32_t& address) {
  bool clear;
  asm inline volatile("lesw %1, %%bx\n\tcmpb $0, %%es:(%%bx)" : "=@ccz"(clear) : "m"(address) : "bx", "memory");
  return !clear;
}

inline bool dos_busy() { return dos_byte_set(indos_address); }

inline bool dos_critical_error() { return dos_byte_set(critical_error_address); }
