#include "common/notice_page.h"
#include "injector/injector.h"
#include "services/console.h"
#include "services/program_env.h"

static const char kUsagePage[] =
    "Keyfeed - keyboard state utility. v1.0            " MAKERS_NOTICE "\0"
    "\0"
    "Changing Caps Lock and/or Num Lock keys:\0"
    "\0"
    "KEYFEED [/C+][/C-][/N+][/N-]\0"
    "\0"
    "/C+  Caps On        /C-  Caps Off\0"
    "\0"
    "Macros:\0"
    "\0"
    "To stuff the keyboard buffer, run KEYTAPER to create the necessary\0"
    "macro file.  The run KEYFEED followed by the macro filename.  The\0"
    "Default file name is KEYFEED.DAT - you can name the macro file however\0"
    "you would like as long as it is a legal DOS name.\0"
    "\0"
    "The buffer routine will not work with any program that clears the\0"
    "15 character DOS buffer as it initializes.  Note, there are programs\0"
    "that allow you to increase the size of this buffer area.  I do not\0"
    "have one of these, so I do not how KEYFEED would interact with it.\0"
    "\0";
const uint16_t kUsageLines = 20;

// Changes nothing in the keyboard state: a key typed ahead is still waiting
// and ends the key wait at once.
void show_injector_help() {
  clear_screen();
  print_lines(kUsagePage, kUsageLines);
  wait_for_key();
  clear_screen();
  print_lines(kNoticeTerms, kNoticeTermsLines);
  print_lines(kNoticeDisclaimer, kNoticeDisclaimerLines);
  end_program();
}
