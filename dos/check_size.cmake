# Reports a linked .COM program's size and its split, read from the link
# map, and fails when the file is larger than BUDGET bytes. A program over
# budget is removed, so the next build fails again instead of passing on a
# stale file.
#
#   cmake -DCOM=X.COM -DMAP=X.map -DBUDGET=bytes [-DPAGES=X.sizes]
#         [-DNO_STARTUP=TRUE] -P check_size.cmake
#
# PAGES is the size note the text packer wrote for the program's packed
# text stream ("packed P unpacked U"): the texts are then shown both as they
# are in the file and as they would be with the stream unpacked.
file(SIZE ${COM} size)
file(STRINGS ${MAP} lines REGEX "^\\.(text|rodata|data|bss)[ \t]+0x|__stack_reserve = |__resident_end = |__resident_block = ")
foreach(section text rodata data bss)
  set(${section} 0)
endforeach()
set(stack_reserve 0)
set(resident_end 0)
set(resident_block 0)
foreach(line ${lines})
  if(line MATCHES "^\\.([a-z]+)[ \t]+0x[0-9a-f]+[ \t]+0x([0-9a-f]+)")
    math(EXPR ${CMAKE_MATCH_1} "0x${CMAKE_MATCH_2}")
  elseif(line MATCHES "__stack_reserve = (0x[0-9a-f]+)")
    math(EXPR stack_reserve "${CMAKE_MATCH_1}")
  elseif(line MATCHES "(0x[0-9a-f]+)[ \t]+__resident_end = ")
    math(EXPR resident_end "${CMAKE_MATCH_1}")
  elseif(line MATCHES "__resident_block = (0x[0-9a-f]+)")
    math(EXPR resident_block "${CMAKE_MATCH_1}")
  endif()
endforeach()

set(texts "texts ${rodata}")
if(PAGES)
  file(READ ${PAGES} note)
  if(NOT note MATCHES "packed ([0-9]+) unpacked ([0-9]+)")
    message(FATAL_ERROR "${PAGES} is not a page size note")
  endif()
  math(EXPR unpacked_texts "${rodata} - ${CMAKE_MATCH_1} + ${CMAKE_MATCH_2}")
  set(texts "texts ${rodata} (${unpacked_texts} unpacked; stream ${CMAKE_MATCH_1} packed from ${CMAKE_MATCH_2})")
endif()

# Only the start-up code checks for the stack reserve; a program with its
# own _start has none.
set(stack "")
if(NOT NO_STARTUP)
  set(stack ", stack reserve ${stack_reserve}")
endif()

# A program that stays resident keeps its resident part, from the start of
# its block (__resident_block in the program's segment; 0, the program
# segment prefix, when the linker script names none), rounded up to whole
# paragraphs once its keys are added: shown as the most it keeps besides
# its macro's slots and texts.
set(resident "")
if(RESIDENT_BUDGET)
  math(EXPR resident_bytes "${resident_end} - ${resident_block}")
  math(EXPR resident_most "${resident_bytes} + 15")
  set(resident ", resident ${resident_bytes} bytes (at most ${resident_most} with the paragraph rounding) of ${RESIDENT_BUDGET}, + 2 a key and a pause, + a wait's text and 4")
endif()

get_filename_component(name ${COM} NAME)
message(STATUS "${name}: ${size} of ${BUDGET} bytes: code ${text}, ${texts}, "
               "data ${data}, bss ${bss}${stack}${resident}")
if(RESIDENT_BUDGET AND resident_most GREATER RESIDENT_BUDGET)
  file(REMOVE ${COM})
  message(FATAL_ERROR "${name} keeps up to ${resident_most} bytes resident, over its budget of ${RESIDENT_BUDGET}")
endif()
if(size GREATER BUDGET)
  file(REMOVE ${COM})
  message(FATAL_ERROR "${name} is ${size} bytes, over its budget of ${BUDGET}")
endif()
