// Every text of KEYMACRO (generated/keymacro_texts.h), unpacked once by
// unpack_keymacro_texts, which keymacro_main calls first; each text is a
// view into it.
#ifndef KEYMACRO_KEYMACRO_TEXTS_H
#define KEYMACRO_KEYMACRO_TEXTS_H

#include "common/bytes.h"
#include "common/packed_text.h"

extern uint8_t keymacro_texts[];
void unpack_keymacro_texts();
inline ByteView keymacro_text(TextSpan span) { return ByteView{keymacro_texts + span.at, span.length}; }
// A message of keymacro/texts.txt, ended by its 00h.
inline const char* keymacro_message(TextSpan span) { return reinterpret_cast<const char*>(keymacro_texts + span.at); }

#endif
