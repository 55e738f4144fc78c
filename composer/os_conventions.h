// What differs between the systems KEYMACRO runs on, fixed by the platform
// folder the build takes: the DOS program and the simulated PC take DOS file
// names and end lines with CR LF; the host program takes host paths and
// ends lines with LF.
#ifndef COMPOSER_OS_CONVENTIONS_H
#define COMPOSER_OS_CONVENTIONS_H

#include "common/bytes.h"

// True where the file name must be one KEYFEED can play (see macro_file.h).
extern const bool kOsDosFileNames;
// The bytes that end a line on standard output and standard error.
extern const ByteView kOsLineEnd;

#endif
