// KEYSPOOL's resident C++ as one translation unit: the feeder, the screen
// search and the PC accessors they use, so that gcc sees
// every call inside the resident part and can inline the small accessors
// (each out-of-line call costs its 32-bit call, arguments and return).
// The PC's files come first: dos_state.cpp's checks are inline.
// The BIOS data area through FS, which the entry stubs load with 0040h
// (spool_hooks.S): the accessors here are the resident part's own, and the
// program links bda.cpp's.
#include <stddef.h>

#define BDA_IN_FS
#define bda_read_byte resident_bda_read_byte
#define bda_write_byte resident_bda_write_byte
#define bda_read_word resident_bda_read_word
#define bda_write_word resident_bda_write_word
#define bda_update_byte resident_bda_update_byte
#include "dos/bda.cpp"
#include "dos/interrupts.cpp"
#include "dos/dos_state.cpp"
#include "dos/video.cpp"
#define RESIDENT_MEMORY_INLINE inline
#include "dos/resident_memory.cpp"
#include "keyspool/feeder.cpp"
#include "keyspool/screen_text.cpp"

// The int 21h entry counts the DOS console reads at feeder + 29 itself
// (spool_hooks.S).
static_assert(offsetof(FeederState, dos_reads) == 29, "the int 21h entry counts dos_reads at feeder + 29");
