#include "generated/keytaper_texts.h"
#include "keytaper/keytaper.h"
#include "services/console.h"
#include "services/program_env.h"

// The pages are the text files keytaper/usage_page.txt, then the notice of
// common/notice_terms.txt and common/notice_disclaimer.txt, which opens
// with an empty line and sets the copyright line off by two empty lines:
// 22 lines in all (program.cmake).
void show_recorder_help() {
  clear_screen();
  print_text(keytaper_text(kKeytaperUsagePage));
  wait_for_key();
  clear_screen();
  print_text(keytaper_text(kKeytaperNoticePage));
  end_program();
}
