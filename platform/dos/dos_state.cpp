// InDOS and the critical-error flag on the PC; resident with the feeder.
// KEYSPOOL finds InDOS (int 21h 34h) before it goes resident; the
// critical-error flag is the byte before it (DOS 3.1 and later, FreeDOS,
// DOSBox) or after it (DOS 2 and 3.0).
#include "platform/dos_state.h"

#include "platform/dos/far_byte.h"
#include "platform/dos/spool_layout.h"

uint16_t indos_offset;
uint16_t indos_segment;
uint16_t critical_error_offset;

// Only KEYSPOOL's resident part asks, from the one translation unit that
// includes this file (spool_resident.cpp, before the feeder): inline, each
// check is made where it is asked.
static bool dos_byte_set(uint16_t offset) { return far_byte(indos_segment, offset) != 0; }

inline bool dos_busy() { return dos_byte_set(indos_offset); }

inline bool dos_critical_error() { return dos_byte_set(critical_error_offset); }
