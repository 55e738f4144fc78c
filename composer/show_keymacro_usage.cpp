#include "common/notice_page.h"
#include "composer/composer.h"
#include "composer/report.h"
#include "services/os_files.h"

// One line after another, each ended by a NUL; the literal's own NUL ends the text.
static const char kUsage[] =
    "KEYMACRO 1.0 - writes and shows KEYFEED macro files   " MAKERS_NOTICE "\0"
    "KEYMACRO FILE KEY...  writes FILE with up to 15 keys\0"
    "KEYMACRO FILE         shows what KEYFEED (and KEYSPOOL) loads from FILE\0"
    "KEYMACRO FILE /S KEY...  a KEYSPOOL macro: up to 2000 keys, ` and Wait:N\0"
    "KEY: Enter Esc Tab Backspace Space Shift+Tab Up Down Left Right Home\0"
    "End PgUp PgDn Ins Del F1-F12 Shift+/Ctrl+/Alt+F1-F10 Ctrl+A-Z Alt+A-Z\0"
    "Alt+0-9 Ctrl+Left/Right/Home/End/PgUp/PgDn \"text\" code:HH scan:HH or\0"
    "one character; names in any case\0";

void show_keymacro_usage() {
  for (const char* line = kUsage; *line; ++line) {
    while (*line) put_byte(static_cast<uint8_t>(*line++));
    end_line(kStandardOutput);
  }
}
