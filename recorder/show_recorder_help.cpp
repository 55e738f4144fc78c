#include "common/notice_page.h"
#include "recorder/recorder.h"
#include "services/console.h"
#include "services/program_env.h"

static const char* const kUsagePage[] = {
    "KEYTAPER v1.0 - Macro File Creation Module for KEYFEED    " MAKERS_NOTICE,
    "",
    "The output file name is the name of the macro file that is to be",
    "recorded.  Once you have entered that, you may record 15 macro",
    "keystrokes.  The only reserved characters are the (~) and",
    "the (`) characters which are used by the program for control purposes.",
    "",
    "Once you have created your macro, use KEYFEED to execute it. For",
    "example:  KEYFEED MACRO.DAT",
    "If you do not specify a name, KEYFEED will look for its default macro",
    "- KEYFEED.DAT.  If the macro is another directory, you must tell KEYFEED",
    "where to find it.  For example:  KEYFEED C:\\MACROS\\UTILS.DAT",
};

// The notice lines, with an empty first line and one more empty line before
// the copyright line: 22 lines in all.
void show_recorder_help() {
  clear_screen();
  print_lines(kUsagePage, sizeof kUsagePage / sizeof kUsagePage[0]);
  wait_for_key();
  clear_screen();
  print_line(text(""));
  print_lines(kNoticePage, kNoticeCopyrightIndex);
  print_line(text(""));
  print_lines(kNoticePage + kNoticeCopyrightIndex, kNoticeLines - kNoticeCopyrightIndex);
  end_program();
}
