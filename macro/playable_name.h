// Which macro file names KEYFEED can play: the recorders refuse any other
// name before they write, so the command they show always plays.
#ifndef MACRO_PLAYABLE_NAME_H
#define MACRO_PLAYABLE_NAME_H

#include "common/bytes.h"

// KEYFEED takes the name as the first word of its command line: "/" ends
// its run, "?" asks for its help, a blank ends the name, "*" finds another
// file than it opens, DOS takes no control byte in a name, and the presence
// probe takes at most 64 bytes.
bool keyfeed_can_play(ByteView name);

#endif
