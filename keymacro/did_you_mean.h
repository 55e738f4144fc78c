// What KEYMACRO says of a word that names no key: the nearest key name
// (key_names.h), when one is near enough to be the one meant.
#ifndef KEYMACRO_DID_YOU_MEAN_H
#define KEYMACRO_DID_YOU_MEAN_H

#include "common/bytes.h"

// Puts on the output line what follows the reason of a refusal: after
// kKeymacroNearKey ("unknown key, did you mean "), the name of the key
// nearest to the word (suggested_key) and "?"; nothing after any other.
void put_after_refusal(const char* reason);

#endif
