# The four programs, each described by the program.cmake of its room
# (sources, texts, flags, budget), and the packed texts they include. The
# main build and the fuzz project (tests/fuzz) both take this file; the DOS
# programs are made only where dos's rules are loaded.
include(${KEYFEED_ROOT}/tools/pack_pages/pack_pages.cmake)

# The services KEYFEED, KEYTAPER and KEYSPOOL are all built on, first in
# each program's list.
set(SHARED_CORE_SOURCES
  common/bytes.cpp
  common/packed_text.cpp
  services/console.cpp
  services/files.cpp
  services/replacement.cpp
  services/program_env.cpp)

include(${KEYFEED_ROOT}/keyfeed/program.cmake)
include(${KEYFEED_ROOT}/keytaper/program.cmake)
include(${KEYFEED_ROOT}/keymacro/program.cmake)
include(${KEYFEED_ROOT}/keyspool/program.cmake)

get_property(HELP_PAGE_HEADERS GLOBAL PROPERTY HELP_PAGE_HEADERS)
add_custom_target(help_pages DEPENDS ${HELP_PAGE_HEADERS})
if(COMMAND dos_program_group)
  dos_program_group(dos_programs)
endif()
