// A file the user already has is never cut: the new contents go whole into
// a new file beside it, which takes the old one's place only once it is
// complete. KEYTAPER's file services and KEYMACRO's macro file use it; the
// host program has its own, for host paths (platform/host).
#ifndef SERVICES_REPLACEMENT_H
#define SERVICES_REPLACEMENT_H

#include <stdint.h>

// Creates an empty file in the directory of the named one (NUL-ended, at
// most kFileNameMaxBytes), under a name no file there has, and opens it for
// writing. Returns its handle, or 0 (never a file's) with nothing created
// when it can not.
uint16_t replacement_create(const char* name);
// After the new file is closed. When it is complete, the named file (when
// there) is removed and the new file takes its name: true. Otherwise, or
// when that can not be done, the new file is removed and the named file is
// as it was: false.
bool replacement_finish(const char* name, bool complete);

#endif
