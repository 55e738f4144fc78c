#include "composer/key_list.h"

#include "composer/key_names.h"
#include "composer/report.h"

const KeyWord kFirstEnhancedOnlyKey = 0x8500;

void key_list_reset(KeyList& list, bool warn) {
  list.macro_text.reset();
  list.count = 0;
  list.warn = warn;
}

static const char* add_key(KeyList& list, KeyWord key, ByteView arg) {
  if (key == kNoKey) return "unknown key";
  if (key == kMacroSeparator || key == kMacroSeparator << 8) return "60h, the backquote, would end the macro";
  if (list.count == kKeyListMaxKeys) return "more than 15 keys";
  ++list.count;
  if (list.warn && dropped_by_basic_bios(key)) report(arg, "warning: basic int 16h reads drop it");
  uint8_t character = static_cast<uint8_t>(key);
  append_key_entry(list.macro_text.string, character != 0 ? character : static_cast<KeyCode>(-(key >> 8)));
  return nullptr;
}

const char* key_list_add(KeyList& list, ByteView arg) {
  if (arg.length >= 2 && arg.data[0] == '"' && arg.data[arg.length - 1] == '"') {
    for (uint16_t i = 1; i + 1 < arg.length; ++i) {
      const char* problem = add_key(list, arg.data[i], arg);
      if (problem) return problem;
    }
    return nullptr;
  }
  return add_key(list, arg.length == 1 ? arg.data[0] : key_of_name(arg), arg);
}

bool dropped_by_basic_bios(KeyWord key) { return (key & 0xFF) == 0 && key >= kFirstEnhancedOnlyKey; }
