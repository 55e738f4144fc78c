# The help pages of each program and the text files they are made of. Each
# line of a file is one line of its page, an empty last line included; the
# build packs the pages into generated/<program>_pages.h.
include(${KEYFEED_ROOT}/tools/pack_pages/pack_pages.cmake)

pack_help_pages(keyfeed_pages
  PAIRS kKeyfeedPagePairs
  PAGE kKeyfeedUsagePage injector/usage_page.txt
  PAGE kKeyfeedNoticePage common/notice_terms.txt common/notice_disclaimer.txt)

# KEYTAPER's notice page opens with an empty line and sets the copyright
# line off by two empty lines.
pack_help_pages(keytaper_pages
  PAIRS kKeytaperPagePairs
  PAGE kKeytaperUsagePage recorder/usage_page.txt
  PAGE kKeytaperNoticePage EMPTY_LINE common/notice_terms.txt EMPTY_LINE common/notice_disclaimer.txt)

# KEYSPOOL's usage, shown without a key wait.
pack_help_pages(keyspool_pages
  PAIRS kKeyspoolPagePairs
  PAGE kKeyspoolUsagePage spooler/usage_page.txt)

get_property(HELP_PAGE_HEADERS GLOBAL PROPERTY HELP_PAGE_HEADERS)
add_custom_target(help_pages DEPENDS ${HELP_PAGE_HEADERS})
