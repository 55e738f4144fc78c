# KEYMACRO, the composer: its core sources, its texts, its DOS flags and its
# budget, and KEYMACRO.COM. The host program keymacro is built from the
# same front end by host.

# The front end, the same for the DOS program and the host program.
set(KEYMACRO_CORE_SOURCES
  common/bytes.cpp
  common/packed_text.cpp
  macro/macro_text.cpp
  services/playable_name.cpp
  keymacro/arguments.cpp
  keymacro/key_names.cpp
  keymacro/did_you_mean.cpp
  keymacro/key_list.cpp
  keymacro/macro_file.cpp
  keymacro/report.cpp
  keymacro/script.cpp
  keymacro/show_macro_file.cpp
  keymacro/show_keymacro_usage.cpp
  keymacro/spool_space.cpp
  keymacro/wait_time.cpp
  macro/spool_macro.cpp
  keymacro/keymacro_main.cpp)
# The DOS program's start, on the command tail.
set(KEYMACRO_TAIL_SOURCES
  keymacro/keymacro_tail_main.cpp)

# Its texts: the usage, each line written with the system's line end, the
# key names (keymacro/key_names.cpp gives each line its kind and code) and
# its messages, packed as one stream into generated/keymacro_texts.h.
pack_help_pages(keymacro_texts
  PAIRS kKeymacroTextPairs STREAM kKeymacroTextStream
  PAGE kKeymacroUsagePage keymacro/usage_page.txt
  PAGE kKeymacroKeyNames keymacro/key_names.txt
  TEXTS keymacro/texts.txt)

# The DOS program (the rules are dos/CMakeLists.txt's; the fuzz
# project takes only the texts). The budgets: its size as built with 16-bit
# near calls (the default), within the 9,787 bytes the program may take,
# and its size as built with gcc's own calls. The flags were chosen by
# measuring this program alone: it gains from register allocation over
# every loop region at once (-fira-region=all), which spills fewer values
# to the stack, where each access costs a 32-bit address, and from keeping
# the functions declared inline out of line
# (--param=max-inline-insns-single=0), each called from several places;
# and, measured again with the nearest key name and the times of waits, from
# keeping the small functions out of line until the whole program is seen
# (-fno-early-inlining), from saving no register around calls in another
# register (-fno-caller-saves) and from leaving the tails of blocks apart
# (-fno-tree-tail-merge).
if(COMMAND dos_program)
  dos_program(KEYMACRO GROUP dos_programs BUDGET 9898 NEAR_CALLS GCC_CALLS_BUDGET 10428 PAGES keymacro_texts
    FLAGS -fno-tree-dominator-opts -fno-move-loop-invariants -fno-if-conversion -fno-tree-vrp -fno-tree-ccp
          -fno-tree-loop-im -fno-ipa-reference -fno-shrink-wrap -fno-ssa-phiopt -fno-forward-propagate
          -fno-guess-branch-probability -fno-split-wide-types -fno-tree-scev-cprop
          --param=max-inline-insns-single=0 -fira-region=all -fno-tree-loop-ivcanon
          -fno-early-inlining -fno-caller-saves -fno-tree-tail-merge
    SOURCES ${DOS_PLATFORM_DIR}/keymacro_entry.cpp ${DOS_PLATFORM_DIR}/os_conventions.cpp
            ${KEYMACRO_CORE_SOURCES} ${KEYMACRO_TAIL_SOURCES} services/replacement.cpp
            ${DOS_PLATFORM_DIR}/os_files.cpp ${DOS_PLATFORM_DIR}/os_probe.cpp ${DOS_PLATFORM_DIR}/os_program.cpp ${DOS_PLATFORM_DIR}/runtime.cpp)
endif()
