// Takes a text apart into fields at the bytes of a delimiter set: the rule
// macro_to_key_string follows in one pass, kept here as the reference the
// tests and the fuzz target hold it to.
#ifndef TESTS_UNIT_FIELD_SPLITTER_H
#define TESTS_UNIT_FIELD_SPLITTER_H

#include "common/bytes.h"
#include "macro/macro_text.h"

// A field is a view into the text: its 1-based start and its length.
struct Field {
  int16_t start;
  int16_t length;
};

// Returns the next field of text from position (below 1 counts as 1) and
// moves position past the delimiter that ended it. Leading blanks (20h, 09h,
// 00h) belong to the field and are never tested as delimiters, so a key
// entry that starts with 00h survives. Past the end: an empty field and the
// position left where it was. Never reads past the text. Positions are
// signed 16-bit, so a text longer than kSplitTextMaxBytes is split as its
// first kSplitTextMaxBytes bytes: every position after it still fits.
Field split_next_field(int16_t& position, ByteView text, ByteView delimiters);

#endif
