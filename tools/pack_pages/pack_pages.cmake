# The text packer, a host tool the build runs, and the rule that packs the
# texts of a program. Included by the main build and by the fuzz build,
# with KEYFEED_ROOT set to the source tree.
#
#   pack_help_pages(NAME PAIRS pairs STREAM stream [PAGE name part...]...
#                   [TEXTS file]...)
#
# writes ${CMAKE_BINARY_DIR}/generated/NAME.h (the pair table as the static
# array named by PAIRS, the packed stream as the one named by STREAM and
# each text's place in it, included as "generated/NAME.h") and NAME.sizes
# (the note the size report reads). A part is a text file under the source
# tree, one page line per file line, or EMPTY_LINE for one empty line; a
# TEXTS file under the source tree holds named texts, one a line. The
# headers so made are appended to the global property HELP_PAGE_HEADERS.

# The library needs the programs' unpacker (common/packed_text.cpp), which
# the tool links here and the tests take from the simulated PC.
add_library(page_packer STATIC ${KEYFEED_ROOT}/tools/pack_pages/page_packer.cpp)
target_include_directories(page_packer PUBLIC ${KEYFEED_ROOT})
# The search for the shortest packing tries every copy at every byte: it is
# optimised in every build type, so Debug builds and tests stay quick.
target_compile_options(page_packer PRIVATE -O2 -Wall -Wextra -Werror)
add_executable(pack_pages ${KEYFEED_ROOT}/tools/pack_pages/pack_pages.cpp
  ${KEYFEED_ROOT}/common/packed_text.cpp)
target_link_libraries(pack_pages PRIVATE page_packer)
target_compile_options(pack_pages PRIVATE -Wall -Wextra -Werror)

set(HELP_PAGES_DIR ${CMAKE_BINARY_DIR}/generated)

function(pack_help_pages name)
  set(args)
  set(files)
  set(expect_name FALSE)
  foreach(item ${ARGN})
    if(expect_name)
      list(APPEND args ${item})
      set(expect_name FALSE)
    elseif(item STREQUAL "PAIRS")
      list(APPEND args --pairs)
      set(expect_name TRUE)
    elseif(item STREQUAL "STREAM")
      list(APPEND args --stream)
      set(expect_name TRUE)
    elseif(item STREQUAL "TEXTS")
      list(APPEND args --texts)
    elseif(item STREQUAL "PAGE")
      list(APPEND args --page)
      set(expect_name TRUE)
    elseif(item STREQUAL "EMPTY_LINE")
      list(APPEND args --empty-line)
    else()
      list(APPEND args ${item})
      list(APPEND files ${KEYFEED_ROOT}/${item})
    endif()
  endforeach()
  string(TOUPPER "GENERATED_${name}_H" guard)
  set(header ${HELP_PAGES_DIR}/${name}.h)
  add_custom_command(
    OUTPUT ${header} ${HELP_PAGES_DIR}/${name}.sizes
    COMMAND ${CMAKE_COMMAND} -E make_directory ${HELP_PAGES_DIR}
    COMMAND pack_pages --root ${KEYFEED_ROOT} --header ${header}
            --sizes ${HELP_PAGES_DIR}/${name}.sizes --guard ${guard} ${args}
    DEPENDS pack_pages ${files}
    COMMENT "Packing the texts into generated/${name}.h"
    VERBATIM)
  set_property(GLOBAL APPEND PROPERTY HELP_PAGE_HEADERS ${header})
endfunction()
