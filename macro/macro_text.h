// The macro text: the bytes of a macro, the same in memory and in the file.
// Per key an optional 00h, one code byte and the separator 60h ("`").
// macro/ holds the two file formats, on common/ only: this one, which every
// program reads or writes, and the spool macro (spool_macro.h).
#ifndef MACRO_MACRO_TEXT_H
#define MACRO_MACRO_TEXT_H

#include "common/bytes.h"
#include "common/key_types.h"

const uint8_t kMacroSeparator = 0x60;
// 15 extended keys of three bytes each.
const uint16_t kRecordedMacroMaxBytes = 45;

// Appends the entry of one key: k, 60h for k >= 1; 00h, -k, 60h for k <= 0.
void append_key_entry(ByteString& macro_text, KeyCode key);
// The same for a key word: a plain key by its character, an extended one
// (character 00h) by its scan code.
void append_key_word_entry(ByteString& macro_text, KeyWord key);

// The key string: the fields between separators joined, up to the first
// empty field (the end of the text, or a separator that opens the text or
// follows another one), as split_next_field splits the text: leading blanks
// belong to a field, and a text past kSplitTextMaxBytes is read as its
// first kSplitTextMaxBytes bytes (the splitter's signed 16-bit positions).
// key_string may be the macro text's own buffer: the key string is built
// over it.
const uint16_t kSplitTextMaxBytes = 32766;
void macro_to_key_string(ByteView macro_text, ByteString& key_string);

#endif
