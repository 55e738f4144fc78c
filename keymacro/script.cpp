#include "keymacro/script.h"

#include "generated/keymacro_texts.h"
#include "keymacro/keymacro_texts.h"
#include "keymacro/macro_file.h"
#include "keymacro/report.h"
#include "keymacro/spool_space.h"

// The script is read into the room of a spool macro's bytes: every word is
// taken from it (wait texts copied into the slots) before the macro's
// bytes are made there, and a script is read anew for each walk. One byte
// more than a script holds, to tell a longer file.
static_assert(kScriptBytesMax + 1 <= kSpoolFileMaxBytes + 1, "a script fits the spool text's room");
static ByteString script;

const uint8_t kLineFeed = 0x0A;
const uint8_t kEndOfText = 0x1A;

bool script_load(ByteView arg) {
  ByteView name = script_name(arg);
  script = ByteString{spool_text.storage, 0, kScriptBytesMax + 1};
  if (!read_macro_head(name, script)) {
    report_file(name, keymacro_message(kKeymacroNotRead));
    return false;
  }
  if (script.length <= kScriptBytesMax) return true;
  report_file(name, keymacro_message(kKeymacroScriptTooLong));
  return false;
}

// One pass over the bytes from the cursor: blanks, line ends and comment
// lines are skipped until a word starts; the word runs to a blank outside
// quotes or to its line's end.
bool script_next_word(ScriptCursor& c, ByteView& word) {
  const uint8_t* s = script.data;
  uint16_t n = script.length;
  uint16_t at = c.at;
  uint16_t line = c.line;
  bool line_start = c.line_start;
  uint16_t start = 0;
  bool in_word = false;
  bool quoted = false;
  bool comment = false;
  for (; at < n; ++at) {
    uint8_t b = s[at];
    if (b == kEndOfText) break;
    bool line_end = b == '\r' || b == kLineFeed;
    bool blank = line_end || b == ' ' || b == '\t';
    if (in_word) {
      if (line_end || (blank && !quoted)) break;
      if (b == '"') quoted = !quoted;
    } else if (b == kLineFeed) {
      ++line;
      line_start = true;
      comment = false;
    } else if (!blank && !comment) {
      comment = b == ';' && line_start;
      line_start = false;
      if (comment) continue;
      in_word = true;
      start = at;
      quoted = b == '"';
    }
  }
  c = ScriptCursor{at, line, line_start};
  word = ByteView{s + start, static_cast<uint16_t>(at - start)};
  return in_word;
}
