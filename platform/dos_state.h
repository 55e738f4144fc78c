// What the resident part reads of DOS's own state.
#ifndef PLATFORM_DOS_STATE_H
#define PLATFORM_DOS_STATE_H

// True while DOS is inside a call (its InDOS flag is not 0).
bool dos_busy();

#endif
