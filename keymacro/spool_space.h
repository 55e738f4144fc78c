// The room KEYMACRO needs for a spool macro (KEYSPOOL's): its slots and its
// file's bytes, shared by the writing and the listing, which never run
// together; a script is read into the bytes' room until its words are in
// the slots (script.cpp).
#ifndef KEYMACRO_SPOOL_SPACE_H
#define KEYMACRO_SPOOL_SPACE_H

#include "macro/spool_macro.h"

extern SpoolSlots spool_slots;
// One byte more than KEYSPOOL reads, to tell a file over its limit.
extern ByteBuffer<kSpoolFileMaxBytes + 1> spool_text;

#endif
