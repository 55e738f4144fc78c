#include "keymacro/key_names.h"

#include "generated/keymacro_texts.h"
#include "keymacro/keymacro_texts.h"
#include "keymacro/report.h"

// The names are the lines of keymacro/key_names.txt, in the program's text
// stream; this table gives each line, in the same order, its kind and code.
// The name of a family line is a prefix, then "#" and one character per
// member: member i is named by the prefix and its character, and its key is
// the line's plus i. A hexadecimal line has 256 members, named by the prefix
// and two hexadecimal digits; a line of ten has 10, named by the prefix and
// 1 to 10. Each key's first name is the one shown: the other names of a
// key come after it.
namespace {

const uint8_t kExtendedBit = 2;
const uint8_t kHexBit = 4;
const uint8_t kOneToTenBit = 8;
const uint8_t kPlain = 1;
const uint8_t kExtended = kExtendedBit;
const uint8_t kPlainHex = kHexBit | 1;
const uint8_t kExtendedHex = kHexBit | kExtendedBit;
const uint8_t kExtendedOneToTen = kOneToTenBit | kExtendedBit;
const uint8_t kMembersMark = '#';
const uint8_t kNameEnd = '\r';

const uint8_t kKeyKinds[] = {
    kPlain, 0x0D,  // Enter
    kPlain, 0x1B,  // Esc
    kPlain, 0x09,  // Tab
    kPlain, 0x08,  // Backspace
    kPlain, 0x20,  // Space
    kExtended, 0x0F,  // Shift+Tab
    kExtendedOneToTen, 0x3B,  // F
    kExtended, 0x85,  // F11
    kExtended, 0x86,  // F12
    kExtendedOneToTen, 0x54,  // Shift+F
    kExtendedOneToTen, 0x5E,  // Ctrl+F
    kExtendedOneToTen, 0x68,  // Alt+F
    kExtended, 0x48,  // Up
    kExtended, 0x50,  // Down
    kExtended, 0x4B,  // Left
    kExtended, 0x4D,  // Right
    kExtended, 0x47,  // Home
    kExtended, 0x4F,  // End
    kExtended, 0x49,  // PgUp
    kExtended, 0x51,  // PgDn
    kExtended, 0x52,  // Ins
    kExtended, 0x53,  // Del
    kExtended, 0x73,  // Ctrl+Left
    kExtended, 0x74,  // Ctrl+Right
    kExtended, 0x77,  // Ctrl+Home
    kExtended, 0x75,  // Ctrl+End
    kExtended, 0x84,  // Ctrl+PgUp
    kExtended, 0x76,  // Ctrl+PgDn
    kPlain, 0x01,  // Ctrl+ A-Z
    kExtended, 0x10,  // Alt+ Q-P
    kExtended, 0x1E,  // Alt+ A-L
    kExtended, 0x2C,  // Alt+ Z-M
    kExtended, 0x78,  // Alt+ 1-0
    kPlain, 0x0D,  // Return
    kPlain, 0x1B,  // Escape
    kPlain, 0x08,  // BkSp
    kExtended, 0x49,  // PageUp
    kExtended, 0x51,  // PageDown
    kExtended, 0x52,  // Insert
    kExtended, 0x53,  // Delete
    kPlain, 0x08,  // BS
    kPlain, 0x0D,  // CR
    kPlain, 0x0A,  // Ctrl+Enter, Ctrl+J as the keyboard gives it
    kPlain, 0x01,  // ^ A-Z
    kExtendedHex, 0x00,  // scan:
    kPlainHex, 0x00,  // code:
};

// Kept out of line: is_name calls it twice.
__attribute__((noinline)) uint8_t upper(uint8_t b) { return b >= 'a' && b <= 'z' ? static_cast<uint8_t>(b - 0x20) : b; }

// The nearest key to the word looked for so far, and how many characters
// its name has in common with the word's start (a name must have more to
// be kept).
KeyWord nearest = kNoKey;
uint16_t nearest_common;

// True when the candidate is the word looked for: the same characters,
// letters in any case; a dash in the word, as DOS manuals write Alt-X,
// Ctrl-F1 or Shift-Tab, stands for a "+" (no name of the table holds a
// dash). Else keeps its key when its start has more in common with the
// word's than any name's before.
bool is_name(ByteView word, ByteView candidate, KeyWord key) {
  uint16_t common = 0;
  for (; common < word.length && common < candidate.length; ++common) {
    uint8_t c = word.data[common];
    if (c == '-') c = '+';
    if (upper(c) != upper(candidate.data[common])) break;
  }
  if (common > nearest_common) {
    nearest_common = common;
    nearest = key;
  }
  return common == word.length && common == candidate.length;
}

// Puts each name of the table on the output line in turn, after what the
// line already holds, and stops at the first one whose key is `key`, or, for
// kNoKey, that is `name` (is_name): that name stays on the line, and its
// key is returned. Else the line is as it was and the answer is kNoKey.
KeyWord find_name(ByteView name, KeyWord key) {
  uint16_t mark = line_so_far().length;
  const uint8_t* p = keymacro_text(kKeymacroKeyNames).data;
  for (const uint8_t* record = kKeyKinds; record < kKeyKinds + sizeof kKeyKinds; record += 2) {
    uint8_t kind = record[0];
    KeyWord k = record[1];
    KeyWord step = 1;
    if (kind & kExtendedBit) {
      k = static_cast<KeyWord>(k << 8);
      step = 0x100;
    }
    // The prefix goes on the line once; each member's name is the prefix
    // and what follows it.
    drop_line_from(mark);
    for (; *p != kNameEnd && *p != kMembersMark; ++p) put_byte(*p);
    uint16_t prefix_end = line_so_far().length;
    // A family's members follow its mark; a name's line ends right after
    // the name.
    const uint8_t* members = p + 1;
    uint16_t count = kind & kHexBit ? 256 : kind & kOneToTenBit ? 10 : 1;
    if (*p == kMembersMark)
      for (count = 0; members[count] != kNameEnd; ++count) {
      }
    // Past the line's CR LF.
    p = members + (*p == kMembersMark ? count + 1 : 0) + 1;
    for (uint16_t i = 0; i < count; ++i, k = static_cast<KeyWord>(k + step)) {
      drop_line_from(prefix_end);
      if (kind & kHexBit) {
        put_hex(i, 2);
      } else if (kind & kOneToTenBit) {
        put_decimal(static_cast<uint16_t>(i + 1));
      } else if (members[-1] == kMembersMark) {
        put_byte(members[i]);
      }
      ByteView candidate = line_so_far();
      candidate = ByteView{candidate.data + mark, static_cast<uint16_t>(candidate.length - mark)};
      if (key != kNoKey ? k == key : is_name(name, candidate, k)) return k;
    }
  }
  drop_line_from(mark);
  return kNoKey;
}

}  // namespace

KeyWord key_of_name(ByteView name) {
  uint16_t mark = line_so_far().length;
  nearest = kNoKey;
  // A name is near when it has the word's first half in common, and at
  // least 2 characters: more than this.
  nearest_common = name.length < 4 ? 1 : static_cast<uint16_t>((name.length - 1) / 2);
  KeyWord key = find_name(name, kNoKey);
  drop_line_from(mark);
  return key;
}

KeyWord suggested_key() { return nearest; }

void put_key_name(KeyWord key) {
  if (key >= 0x21 && key <= 0x7E && key != '"') {
    put_byte(static_cast<uint8_t>(key));
    return;
  }
  find_name(ByteView{nullptr, 0}, key);
}
