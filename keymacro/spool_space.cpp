/*
 * Sets aside the slots and the file's bytes once, in static storage.
 */
#include "keymacro/spool_space.h"

SpoolSlots spool_slots;
ByteBuffer<kSpoolFileMaxBytes + 1> spool_text;
