#include "macro/macro_text.h"

void append_key_entry(ByteString& macro_text, KeyCode key) {
  if (key >= 1) {
    bytes_append_byte(macro_text, static_cast<uint8_t>(key));
  } else {
    bytes_append_byte(macro_text, 0x00);
    bytes_append_byte(macro_text, static_cast<uint8_t>(-key));
  }
  bytes_append_byte(macro_text, kMacroSeparator);
}

void append_key_word_entry(ByteString& macro_text, KeyWord key) {
  uint8_t character = static_cast<uint8_t>(key);
  append_key_entry(macro_text, character != 0 ? character : static_cast<KeyCode>(-(key >> 8)));
}

// One pass with the field splitter's rule for the separator: a field ends at each
// separator, the key string ends at the first empty field, and a text past
// kSplitTextMaxBytes is taken as its first kSplitTextMaxBytes bytes. The
// key string is never longer than the text read so far, so it may be built
// over the text itself.
void macro_to_key_string(ByteView macro_text, ByteString& key_string) {
  uint16_t n = macro_text.length < kSplitTextMaxBytes ? macro_text.length : kSplitTextMaxBytes;
  bool field_empty = true;
  key_string.length = 0;
  for (uint16_t i = 0; i < n; ++i) {
    uint8_t b = macro_text.data[i];
    if (b == kMacroSeparator) {
      if (field_empty) return;
      field_empty = true;
      continue;
    }
    field_empty = false;
    bytes_append_byte(key_string, b);
  }
}
