# KEYTAPER, the recorder: its core sources, its texts, its DOS flags and its
# budget, and KEYTAPER.COM.

# The portable core it is built from (compiled for DOS, and natively into
# the simulated PC).
set(KEYTAPER_CORE_SOURCES
  ${SHARED_CORE_SOURCES}
  macro/macro_text.cpp
  services/playable_name.cpp
  keytaper/read_key_code.cpp
  keytaper/keytaper_main.cpp
  keytaper/show_recorder_help.cpp)

# Its texts, packed as one stream into generated/keytaper_texts.h. The
# notice page opens with an empty line and sets the copyright line off by
# two empty lines.
pack_help_pages(keytaper_texts
  PAIRS kKeytaperTextPairs STREAM kKeytaperTextStream
  PAGE kKeytaperUsagePage keytaper/usage_page.txt
  PAGE kKeytaperNoticePage EMPTY_LINE common/notice_terms.txt EMPTY_LINE common/notice_disclaimer.txt
  TEXTS keytaper/texts.txt)

# The DOS program (the rules are dos/CMakeLists.txt's; the fuzz
# project takes only the texts). The budget is its size as built, with
# 16-bit near calls (the default) and with gcc's own calls; the flags were
# chosen by measuring this program alone.
if(COMMAND dos_program)
  dos_program(KEYTAPER GROUP dos_programs BUDGET 3868 NEAR_CALLS GCC_CALLS_BUDGET 4089 PAGES keytaper_texts
    FLAGS -fcall-used-edi -fno-tree-dominator-opts -fcall-used-ebx -fno-tree-vrp
          -fno-move-loop-invariants -fno-tree-copy-prop -fno-tree-sink -fno-tree-tail-merge
          -fno-tree-loop-im -fno-ipa-reference
    SOURCES ${DOS_PLATFORM_DIR}/keytaper_entry.cpp ${KEYTAPER_CORE_SOURCES} ${DOS_PLATFORM_SOURCES})
endif()
