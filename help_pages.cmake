# The texts of each program and the files they are made of: the help pages
# (each line of a page file is one line of its page, an empty last line
# included) and the texts file of the program's folder. The build packs
# each program's texts as one stream into generated/<program>_texts.h.
include(${KEYFEED_ROOT}/tools/pack_pages/pack_pages.cmake)

pack_help_pages(keyfeed_texts
  PAIRS kKeyfeedTextPairs STREAM kKeyfeedTextStream
  PAGE kKeyfeedUsagePage injector/usage_page.txt
  PAGE kKeyfeedNoticePage common/notice_terms.txt common/notice_disclaimer.txt
  TEXTS injector/texts.txt)

# KEYTAPER's notice page opens with an empty line and sets the copyright
# line off by two empty lines.
pack_help_pages(keytaper_texts
  PAIRS kKeytaperTextPairs STREAM kKeytaperTextStream
  PAGE kKeytaperUsagePage recorder/usage_page.txt
  PAGE kKeytaperNoticePage EMPTY_LINE common/notice_terms.txt EMPTY_LINE common/notice_disclaimer.txt
  TEXTS recorder/texts.txt)

# KEYMACRO's usage, each line written with the system's line end, the key
# names (composer/key_names.cpp gives each line its kind and code) and its
# messages.
pack_help_pages(keymacro_texts
  PAIRS kKeymacroTextPairs STREAM kKeymacroTextStream
  PAGE kKeymacroUsagePage composer/usage_page.txt
  PAGE kKeymacroKeyNames composer/key_names.txt
  TEXTS composer/texts.txt)

# KEYSPOOL's usage, shown without a key wait.
pack_help_pages(keyspool_texts
  PAIRS kKeyspoolTextPairs STREAM kKeyspoolTextStream
  PAGE kKeyspoolUsagePage spooler/usage_page.txt)

get_property(HELP_PAGE_HEADERS GLOBAL PROPERTY HELP_PAGE_HEADERS)
add_custom_target(help_pages DEPENDS ${HELP_PAGE_HEADERS})
