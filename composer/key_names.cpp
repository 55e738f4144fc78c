#include "composer/key_names.h"

#include "composer/report.h"

// Each record is a kind, a code and a name, ended by 00h. The name of a
// family record is a prefix, then 01h and one character per member: member
// i is named by the prefix and its character, and its key is the record's
// plus i. A hexadecimal record has 256 members, named by the prefix and two
// hexadecimal digits; a record of ten has 10, named by the prefix and 1 to
// 10. The table ends with an empty record (a kind of 00h).
#define PLAIN "\1"
#define EXTENDED "\2"
#define PLAIN_HEX "\5"
#define EXTENDED_HEX "\6"
#define EXTENDED_1_TO_10 "\x0A"
#define MEMBERS "\1"
#define END "\0"

const uint8_t kKeyNames[] =
    PLAIN "\x0D" "Enter" END
    PLAIN "\x1B" "Esc" END
    PLAIN "\x09" "Tab" END
    PLAIN "\x08" "Backspace" END
    PLAIN "\x20" "Space" END
    EXTENDED "\x0F" "Shift+Tab" END
    EXTENDED_1_TO_10 "\x3B" "F" END
    EXTENDED "\x85" "F11" END
    EXTENDED "\x86" "F12" END
    EXTENDED_1_TO_10 "\x54" "Shift+F" END
    EXTENDED_1_TO_10 "\x5E" "Ctrl+F" END
    EXTENDED_1_TO_10 "\x68" "Alt+F" END
    EXTENDED "\x48" "Up" END
    EXTENDED "\x50" "Down" END
    EXTENDED "\x4B" "Left" END
    EXTENDED "\x4D" "Right" END
    EXTENDED "\x47" "Home" END
    EXTENDED "\x4F" "End" END
    EXTENDED "\x49" "PgUp" END
    EXTENDED "\x51" "PgDn" END
    EXTENDED "\x52" "Ins" END
    EXTENDED "\x53" "Del" END
    EXTENDED "\x73" "Ctrl+Left" END
    EXTENDED "\x74" "Ctrl+Right" END
    EXTENDED "\x77" "Ctrl+Home" END
    EXTENDED "\x75" "Ctrl+End" END
    EXTENDED "\x84" "Ctrl+PgUp" END
    EXTENDED "\x76" "Ctrl+PgDn" END
    PLAIN "\x01" "Ctrl+" MEMBERS "ABCDEFGHIJKLMNOPQRSTUVWXYZ" END
    EXTENDED "\x10" "Alt+" MEMBERS "QWERTYUIOP" END
    EXTENDED "\x1E" "Alt+" MEMBERS "ASDFGHJKL" END
    EXTENDED "\x2C" "Alt+" MEMBERS "ZXCVBNM" END
    EXTENDED "\x78" "Alt+" MEMBERS "1234567890" END
    PLAIN "\x0D" "Return" END
    PLAIN "\x1B" "Escape" END
    PLAIN "\x08" "BkSp" END
    EXTENDED "\x49" "PageUp" END
    EXTENDED "\x51" "PageDown" END
    EXTENDED "\x52" "Insert" END
    EXTENDED "\x53" "Delete" END
    EXTENDED_HEX "\x00" "scan:" END
    PLAIN_HEX "\x00" "code:" END
    /* the literal's own NUL: the empty record */;

namespace {

const uint8_t kExtendedBit = 2;
const uint8_t kHexBit = 4;
const uint8_t kOneToTenBit = 8;
const uint8_t kMembersMark = 1;

uint8_t upper(uint8_t b) { return b >= 'a' && b <= 'z' ? static_cast<uint8_t>(b - 0x20) : b; }

// True when the bytes at b are those of a, letters in any case.
bool same_letters(ByteView a, const uint8_t* b) {
  for (uint16_t i = 0; i < a.length; ++i)
    if (upper(a.data[i]) != upper(b[i])) return false;
  return true;
}

// Puts each name of the table on the output line in turn, after what the
// line already holds, and stops at the first one whose key is `key`, or, for
// kNoKey, that is `name` in any case: that name stays on the line, and its
// key is returned. Else the line is as it was and the answer is kNoKey.
KeyWord find_name(ByteView name, KeyWord key) {
  uint16_t mark = line_so_far().length;
  for (const uint8_t* p = kKeyNames; p[0] != 0x00;) {
    uint8_t kind = p[0];
    KeyWord step = kind & kExtendedBit ? 0x100 : 1;
    KeyWord k = static_cast<KeyWord>(p[1] * step);
    ByteView prefix = {p + 2, 0};
    for (p += 2; *p > kMembersMark; ++p) ++prefix.length;
    // A family's members follow its mark; a name's record ends right after
    // the name, so there members[-1] is that end.
    const uint8_t* members = p + 1;
    uint16_t count = kind & kHexBit ? 256 : kind & kOneToTenBit ? 10 : 1;
    if (*p == kMembersMark)
      for (count = 0; members[count] != 0x00; ++count) {
      }
    p = members + (*p == kMembersMark ? count + 1 : 0);
    for (uint16_t i = 0; i < count; ++i, k = static_cast<KeyWord>(k + step)) {
      drop_line_from(mark);
      put_bytes(prefix);
      if (kind & kHexBit) {
        put_hex(i, 2);
      } else if (kind & kOneToTenBit) {
        put_decimal(static_cast<uint16_t>(i + 1));
      } else if (members[-1] == kMembersMark) {
        put_byte(members[i]);
      }
      ByteView candidate = line_so_far();
      if (key != kNoKey ? k == key : candidate.length - mark == name.length && same_letters(name, candidate.data + mark))
        return k;
    }
  }
  drop_line_from(mark);
  return kNoKey;
}

}  // namespace

KeyWord key_of_name(ByteView name) {
  uint16_t mark = line_so_far().length;
  KeyWord key = find_name(name, kNoKey);
  drop_line_from(mark);
  return key;
}

void put_key_name(KeyWord key) {
  if (key >= 0x21 && key <= 0x7E && key != '"') {
    put_byte(static_cast<uint8_t>(key));
    return;
  }
  find_name(ByteView{nullptr, 0}, key);
}
