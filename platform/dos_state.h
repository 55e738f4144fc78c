// What the resident part reads of DOS's own state.
#ifndef PLATFORM_DOS_STATE_H
#define PLATFORM_DOS_STATE_H

// True while DOS is inside a call (its InDOS flag is not 0).
bool dos_busy();
// True while DOS handles a critical error (its critical-error flag is not
// 0): the "Abort, Retry, Fail?" prompt reads the keyboard then.
bool dos_critical_error();

#endif
