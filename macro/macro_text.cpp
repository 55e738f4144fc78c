#include "macro/macro_text.h"

#include "macro/field_splitter.h"

void append_key_entry(ByteString& macro_text, KeyCode key) {
  if (key >= 1) {
    bytes_append_byte(macro_text, static_cast<uint8_t>(key));
  } else {
    bytes_append_byte(macro_text, 0x00);
    bytes_append_byte(macro_text, static_cast<uint8_t>(-key));
  }
  bytes_append_byte(macro_text, kMacroSeparator);
}

void macro_to_key_string(ByteView macro_text, ByteString& key_string) {
  const uint8_t separator[1] = {kMacroSeparator};
  ByteView delimiters = {separator, 1};
  key_string.length = 0;
  int16_t position = 1;
  for (;;) {
    Field field = split_next_field(position, macro_text, delimiters);
    if (field.length == 0) return;
    bytes_append(key_string, ByteView{macro_text.data + field.start - 1,
                                      static_cast<uint16_t>(field.length)});
  }
}
