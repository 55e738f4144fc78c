// A file the user already has is never cut: the new contents go whole into
// a new file beside it, which takes the old one's place only once it has
// been read back whole. KEYTAPER's file services and KEYMACRO's macro file
// use it; the host program has its own, for host paths (host).
#ifndef SERVICES_REPLACEMENT_H
#define SERVICES_REPLACEMENT_H

#include "common/bytes.h"

// Starts answering critical errors as the write's (platform/os_probe.h's
// write handler) unless that is on already, and then clears
// write_error_flag: a name's checks before the write are answered alike.
// replacement_finish, and a replacement_create that fails, end it.
void replacement_begin();
// replacement_begin, then creates an empty file in the directory of the
// named one (NUL-ended, at most kFileNameMaxBytes), under a KEYFEEDx.$$$
// name no file there has, and opens it for writing. Returns its handle; or
// 0 (never a file's), with nothing created and the earlier handler back,
// when it can not: a named file that is read-only or does not open for
// writing, a drive with fewer than length bytes free, every name taken.
// Ctrl+C is held off until the finish (or the failed create) ends it.
uint16_t replacement_create(const char* name, uint16_t length);
// After the new file is closed; written is what went into it and complete
// says whether every write and the close succeeded. When the new file reads
// back as exactly written, the named file (when there) is renamed aside to
// a free KEYFEEDx.OLD, the new file takes its name and attributes (hidden,
// system; archive set) and the old one is removed: true. Otherwise, and for
// a read-only named file, the new file is removed and what was done is
// undone, so the named file is as it was: false. The earlier handler is
// back in place either way.
bool replacement_finish(const char* name, const ByteView& written, bool complete);
// Forgets that the answering is on, without a system call: the state a
// program starts in. A fresh run on the simulated PC begins with it.
void replacement_reset();
// After a false replacement_finish: the file that holds the old contents
// when even putting it back under its name failed; after a true one: the
// old contents' file whose delete failed; else nullptr.
extern const char* replacement_holder;

#endif
