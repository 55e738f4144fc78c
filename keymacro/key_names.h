// The names of keys that KEYMACRO takes on its command line and shows for
// the keys of a macro file. One table holds every name; both directions of
// the lookup walk it.
#ifndef KEYMACRO_KEY_NAMES_H
#define KEYMACRO_KEY_NAMES_H

#include "common/bytes.h"
#include "common/key_types.h"

// A key is named by the key word KEYFEED loads for it: a plain key's
// character code (its scan code is not kept), or an extended key's scan code
// times 100h. key_of_name answers kNoKey for a name it does not know.
const KeyWord kNoKey = 0xFFFF;

// The packed name table.
extern const uint8_t kKeyNames[];

// The key of a name in any case, a "-" taken for a "+" (Alt-X is Alt+X): a
// name of the table, or code:HH / scan:HH with two hexadecimal digits;
// else kNoKey.
KeyWord key_of_name(ByteView name);

// The key nearest to the name the last key_of_name did not know: the one
// with a name (any of its names) that starts with the most of its
// characters, letters in any case, when they are more than half of them
// and at least 2; the first such key in the table's order when several
// have as many. Else kNoKey. (PageDn is PgDn, by its other name PageDown;
// Spc is Space; Entr is Enter.)
KeyWord suggested_key();

// Puts on the output line the name KEYMACRO shows for a key, one that
// key_of_name takes back: the character itself for 21h-7Eh (but the double
// quote), else the table's first name for it (code:HH or scan:HH at the
// latest).
void put_key_name(KeyWord key);

#endif
