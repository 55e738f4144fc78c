// The host's file services keep errno where they fail, for the message
// that reports the failure (os_failure_reason, platform/os_conventions.h).
#ifndef PLATFORM_HOST_FAILURE_REASON_H
#define PLATFORM_HOST_FAILURE_REASON_H

// Keeps the current errno as the reason of the last failure; called at the
// point of failure, before another call can change errno.
void keep_failure_reason();
// errno of the first write to standard output that failed, 0 while none
// has (a full disk, /dev/full, a closed pipe): the program then fails.
extern int standard_output_error;

#endif
