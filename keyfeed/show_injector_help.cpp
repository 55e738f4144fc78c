#include "generated/keyfeed_texts.h"
#include "keyfeed/keyfeed.h"
#include "services/console.h"
#include "services/program_env.h"

// The pages are the text files keyfeed/usage_page.txt, then
// common/notice_terms.txt and common/notice_disclaimer.txt (program.cmake).
// Changes nothing in the keyboard state: a key typed ahead is still waiting
// and ends the key wait at once.
void show_injector_help() {
  clear_screen();
  print_text(keyfeed_text(kKeyfeedUsagePage));
  wait_for_key();
  clear_screen();
  print_text(keyfeed_text(kKeyfeedNoticePage));
  end_program();
}
