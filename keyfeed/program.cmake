# KEYFEED, the injector: its core sources, its texts, its DOS flags and its
# budget, and KEYFEED.COM.

# The portable core it is built from (compiled for DOS, and natively into
# the simulated PC).
set(KEYFEED_CORE_SOURCES
  ${SHARED_CORE_SOURCES}
  keyboard/lock_keys.cpp
  keyboard/type_ahead.cpp
  macro/macro_text.cpp
  services/playable_name.cpp
  services/file_probe.cpp
  keyfeed/keyfeed_main.cpp
  keyfeed/inject_macro_file.cpp
  keyfeed/show_injector_help.cpp)

# Its texts: the usage page, the notice page and texts.txt, packed as one
# stream into generated/keyfeed_texts.h.
pack_help_pages(keyfeed_texts
  PAIRS kKeyfeedTextPairs STREAM kKeyfeedTextStream
  PAGE kKeyfeedUsagePage keyfeed/usage_page.txt
  PAGE kKeyfeedNoticePage common/notice_terms.txt common/notice_disclaimer.txt
  TEXTS keyfeed/texts.txt)

# The DOS program (the rules are dos/CMakeLists.txt's; the fuzz
# project takes only the texts). The budget is its size as built, with
# 16-bit near calls (the default) and with gcc's own calls; the flags were
# chosen by measuring this program alone (a search over the flags that
# change code size: each kept flag dropped in turn, then each other one
# tried, twice over).
if(COMMAND dos_program)
  dos_program(KEYFEED GROUP dos_programs BUDGET 2648 NEAR_CALLS GCC_CALLS_BUDGET 2677 PAGES keyfeed_texts
    FLAGS -fcall-used-ebx -fno-move-loop-invariants -fcall-used-esi -fcall-used-edi -fno-ipa-sra -fno-caller-saves
          --param=logical-op-non-short-circuit=0 -fno-tree-sink -fno-guess-branch-probability
    SOURCES ${DOS_PLATFORM_DIR}/keyfeed_entry.cpp ${KEYFEED_CORE_SOURCES} ${DOS_PLATFORM_SOURCES})
endif()
