// Which macro file names KEYFEED can play: the recorders refuse any other
// name before they write, so the command they show always plays, and
// KEYFEED itself reads no device.
#ifndef SERVICES_PLAYABLE_NAME_H
#define SERVICES_PLAYABLE_NAME_H

#include "common/bytes.h"

// KEYFEED takes the name as the first word of its command line: "/" ends
// its run, "?" asks for its help, a blank ends the name, "*" finds another
// file than it opens, DOS takes no control byte in a name, the presence
// probe takes at most 64 bytes, and for no name at all KEYFEED plays its
// default.
bool keyfeed_can_play(ByteView name);

// True when DOS opens a device by this name: CON, PRN, AUX, NUL, CLOCK$,
// COM1-COM4, LPT1-LPT3 or an installed driver's name, in any case, with any
// extension, in any directory. DOS itself says so (the device information
// of the opened name), so no list of names can miss one.
bool names_dos_device(ByteView name);
// The same for a name already in the form the system takes (NUL-ended).
bool opens_dos_device(const char* name_z);

// What the programs say of such a name, after it, is "names a DOS device,
// not a file": a text of each program's stream (keytaper/texts.txt,
// keymacro/texts.txt).

#endif
