#include "common/notice_page.h"
#include "injector/injector.h"
#include "services/console.h"
#include "services/program_env.h"

static const char* const kUsagePage[] = {
    "Keyfeed - keyboard state utility. v1.0            " MAKERS_NOTICE,
    "",
    "Changing Caps Lock and/or Num Lock keys:",
    "",
    "KEYFEED [/C+][/C-][/N+][/N-]",
    "",
    "/C+  Caps On        /C-  Caps Off",
    "",
    "Macros:",
    "",
    "To stuff the keyboard buffer, run KEYTAPER to create the necessary",
    "macro file.  The run KEYFEED followed by the macro filename.  The",
    "Default file name is KEYFEED.DAT - you can name the macro file however",
    "you would like as long as it is a legal DOS name.",
    "",
    "The buffer routine will not work with any program that clears the",
    "15 character DOS buffer as it initializes.  Note, there are programs",
    "that allow you to increase the size of this buffer area.  I do not",
    "have one of these, so I do not how KEYFEED would interact with it.",
    "",
};

// Changes nothing in the keyboard state: a key typed ahead is still waiting
// and ends the key wait at once.
void show_injector_help() {
  clear_screen();
  print_lines(kUsagePage, sizeof kUsagePage / sizeof kUsagePage[0]);
  wait_for_key();
  clear_screen();
  print_lines(kNoticePage, kNoticeLines);
  end_program();
}
