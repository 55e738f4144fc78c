// Asks whether a file is present without opening it, and without letting a
// critical disk error (an empty floppy drive, an unreadable disk) reach the
// system's abort/retry/fail prompt.
#ifndef SERVICES_FILE_PROBE_H
#define SERVICES_FILE_PROBE_H

#include "common/bytes.h"

const uint16_t kProbeNameMaxBytes = 64;
// Read-only, hidden, system and archive files; not directories or the label.
const uint8_t kProbeAttributeMask = 0x27;

// -1 when a file (not a directory) matches the name, wildcards included; 0
// when none does, when the name is empty or longer than 64 bytes, and after
// a critical error. The earlier critical-error handler is back in place on
// every path.
int16_t file_exists(ByteView name);

#endif
