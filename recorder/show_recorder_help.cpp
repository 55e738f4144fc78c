#include "common/notice_page.h"
#include "recorder/recorder.h"
#include "services/console.h"
#include "services/program_env.h"

static const char kUsagePage[] =
    "KEYTAPER v1.0 - Macro File Creation Module for KEYFEED    " MAKERS_NOTICE "\0"
    "\0"
    "The output file name is the name of the macro file that is to be\0"
    "recorded.  Once you have entered that, you may record 15 macro\0"
    "keystrokes.  The only reserved characters are the (~) and\0"
    "the (`) characters which are used by the program for control purposes.\0"
    "\0"
    "Once you have created your macro, use KEYFEED to execute it. For\0"
    "example:  KEYFEED MACRO.DAT\0"
    "If you do not specify a name, KEYFEED will look for its default macro\0"
    "- KEYFEED.DAT.  If the macro is another directory, you must tell KEYFEED\0"
    "where to find it.  For example:  KEYFEED C:\\MACROS\\UTILS.DAT\0";
const uint16_t kUsageLines = 12;

// The notice page opens with an empty line and sets the copyright line off
// by two empty lines: 22 lines in all.
void show_recorder_help() {
  clear_screen();
  print_lines(kUsagePage, kUsageLines);
  wait_for_key();
  clear_screen();
  print_line(text(""));
  print_lines(kNoticeTerms, kNoticeTermsLines);
  print_line(text(""));
  print_lines(kNoticeDisclaimer, kNoticeDisclaimerLines);
  end_program();
}
