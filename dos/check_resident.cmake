# Proves by addresses that a program's resident part reaches nothing past
# its end: once the program is resident, what lies there is overwritten by
# the macro's slots, or freed. The resident part runs from 100h to the
# symbol __resident_end the linker script defines, its zero-initialised
# data from __resident_state (below 100h) when the script defines it. Fails the build, naming
# each fault, when
#   * a section of a resident object lies outside that range (an unlisted
#     section the script placed elsewhere, a shared inline function whose
#     copy from another object was kept), or
#   * a relocation whose site lies in that range reaches an address outside
#     it: a call, a jump, the address of data.
# Two references may leave the range: the jump of the program's entry at
# 100h to _start, taken before the program goes resident, and a reference
# made through the symbol __resident_end, where the slots are laid. The BIOS data area
# (segment 40h), InDOS and the slots are reached through segments and
# pointers set at run time, which carry no relocation.
#
# The program is linked with --emit-relocs (-Wl,-q), which keeps the
# relocations in the ELF and changes none of its bytes; the address a
# relocation reaches is read from those bytes.
#
#   cmake -DREADELF=readelf -DNM=nm -DELF=X.elf -DMAP=X.map -DOBJECTS=a.o,b.o
#         -P check_resident.cmake
string(REPLACE "," ";" OBJECTS "${OBJECTS}")
cmake_policy(SET CMP0007 NEW)

function(run out)
  execute_process(COMMAND ${ARGN} OUTPUT_VARIABLE text RESULT_VARIABLE status ERROR_VARIABLE errors)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${ARGN} failed: ${errors}")
  endif()
  string(REPLACE "\n" ";" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# "442h" (a negative value in decimal).
function(hex value out)
  if(value LESS 0)
    set(${out} ${value} PARENT_SCOPE)
    return()
  endif()
  math(EXPR text "${value}" OUTPUT_FORMAT HEXADECIMAL)
  string(SUBSTRING ${text} 2 -1 text)
  string(TOUPPER ${text} text)
  set(${out} ${text}h PARENT_SCOPE)
endfunction()

# The symbols by address, the absolute ones (not addresses) left out.
run(symbol_lines ${NM} -n --defined-only ${ELF})
set(symbol_addresses)
set(symbol_names)
set(resident_end "")
set(start "")
set(state_start "")
foreach(line ${symbol_lines})
  if(line MATCHES "^([0-9a-f]+) [Aa] __resident_state$")
    math(EXPR state_start "0x${CMAKE_MATCH_1}")
  endif()
  if(line MATCHES "^([0-9a-f]+) ([A-Za-z]) (.+)$" AND NOT CMAKE_MATCH_2 STREQUAL "A")
    math(EXPR address "0x${CMAKE_MATCH_1}")
    list(APPEND symbol_addresses ${address})
    list(APPEND symbol_names "${CMAKE_MATCH_3}")
    if(CMAKE_MATCH_3 STREQUAL "__resident_end")
      set(resident_end ${address})
    elseif(CMAKE_MATCH_3 STREQUAL "_start")
      set(start ${address})
    endif()
  endif()
endforeach()
if(resident_end STREQUAL "" OR start STREQUAL "")
  message(FATAL_ERROR "${ELF} defines no __resident_end or no _start")
endif()
set(resident_start 256)
hex(${resident_end} resident_end_hex)
set(outside "outside the resident part (100h to ${resident_end_hex})")
# The resident part's zero-initialised data may lie below 100h, at the top
# of the program segment prefix, from the symbol __resident_state on: its
# sections and references may lie or reach there too.
if(state_start STREQUAL "" OR state_start GREATER resident_start)
  set(state_start ${resident_start})
else()
  hex(${state_start} state_hex)
  set(outside "outside the resident part (${state_hex} to ${resident_end_hex})")
endif()

# "257h (feed_if_due+2Ah)": an address with the symbol it lies in.
function(describe address out)
  set(name "")
  set(base 0)
  set(i 0)
  foreach(symbol_address ${symbol_addresses})
    if(symbol_address GREATER address)
      break()
    endif()
    list(GET symbol_names ${i} name)
    set(base ${symbol_address})
    math(EXPR i "${i} + 1")
  endforeach()
  hex(${address} text)
  if(NOT name STREQUAL "")
    math(EXPR offset "${address} - ${base}")
    if(offset EQUAL 0)
      string(APPEND text " (${name})")
    else()
      hex(${offset} offset)
      string(APPEND text " (${name}+${offset})")
    endif()
  endif()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

set(faults)

# Every section of a resident object, as the map places it. Sections that
# are not loaded (notes, debugging) have the address 0, below the image.
# Each resident object must be one the link loaded, by the same name.
file(STRINGS ${MAP} map_lines)
set(laid_out FALSE)
set(section "")
set(loaded)
foreach(line ${map_lines})
  if(line MATCHES "^LOAD (.+)$")
    list(APPEND loaded "${CMAKE_MATCH_1}")
  elseif(line MATCHES "^Linker script and memory map")
    set(laid_out TRUE)
  elseif(laid_out AND line MATCHES "^ ([^ \t*][^ \t]*)$")
    set(section "${CMAKE_MATCH_1}")
  elseif(laid_out AND line MATCHES "^ ([^ \t*][^ \t]*)?[ \t]+0x([0-9a-f]+)[ \t]+0x([0-9a-f]+)[ \t]+([^ \t].*)$")
    if(NOT CMAKE_MATCH_1 STREQUAL "")
      set(section "${CMAKE_MATCH_1}")
    endif()
    math(EXPR address "0x${CMAKE_MATCH_2}")
    math(EXPR size "0x${CMAKE_MATCH_3}")
    math(EXPR past "${address} + ${size}")
    list(FIND OBJECTS "${CMAKE_MATCH_4}" resident)
    if(resident GREATER -1 AND size GREATER 0 AND address GREATER 0
       AND (address LESS state_start OR past GREATER resident_end))
      describe(${address} where)
      list(APPEND faults "section ${section} of ${CMAKE_MATCH_4} lies at ${where}, ${outside}")
    endif()
    set(section "")
  else()
    set(section "")
  endif()
endforeach()

foreach(object ${OBJECTS})
  list(FIND loaded "${object}" at)
  if(at EQUAL -1)
    list(APPEND faults "${object} is not an object the link map names, so its sections are not known")
  endif()
endforeach()

# Where each loaded section's bytes are in the ELF file.
run(section_lines ${READELF} -SW ${ELF})
set(sections)
foreach(line ${section_lines})
  if(line MATCHES "^ *\\[ *[0-9]+\\] ([^ ]+) +PROGBITS +([0-9a-f]+) ([0-9a-f]+) ([0-9a-f]+) ")
    math(EXPR address "0x${CMAKE_MATCH_2}")
    math(EXPR offset "0x${CMAKE_MATCH_3}")
    math(EXPR size "0x${CMAKE_MATCH_4}")
    list(APPEND sections "${address}:${offset}:${size}")
  endif()
endforeach()

# The little-endian value of bytes bytes at address, as signed or not.
function(read_value address bytes signed out)
  foreach(entry ${sections})
    string(REPLACE ":" ";" entry "${entry}")
    list(GET entry 0 section_address)
    list(GET entry 1 section_offset)
    list(GET entry 2 section_size)
    math(EXPR past "${section_address} + ${section_size}")
    if(address GREATER_EQUAL section_address AND address LESS past)
      math(EXPR at "${section_offset} + ${address} - ${section_address}")
      file(READ ${ELF} bytes_hex OFFSET ${at} LIMIT ${bytes} HEX)
      set(value 0)
      foreach(i RANGE ${bytes})
        if(i EQUAL bytes)
          break()
        endif()
        math(EXPR digit "${i} * 2")
        string(SUBSTRING "${bytes_hex}" ${digit} 2 byte)
        math(EXPR value "${value} + (0x${byte} << (8 * ${i}))")
      endforeach()
      math(EXPR sign "1 << (8 * ${bytes} - 1)")
      if(signed AND value GREATER_EQUAL sign)
        math(EXPR value "${value} - 2 * ${sign}")
      endif()
      set(${out} ${value} PARENT_SCOPE)
      return()
    endif()
  endforeach()
  hex(${address} where)
  message(FATAL_ERROR "relocation site ${where} lies in no loaded section of ${ELF}")
endfunction()

# Every relocation whose site is in the resident part, and where it reaches.
run(relocation_lines ${READELF} -rW ${ELF})
if(NOT relocation_lines MATCHES "Relocation section")
  message(FATAL_ERROR "${ELF} holds no relocations: link it with --emit-relocs (-Wl,-q)")
endif()
# The entry: from 100h, where a symbol must stand, to the next symbol.
set(entry_end ${resident_start})
list(FIND symbol_addresses ${resident_start} entry_symbol)
if(entry_symbol GREATER -1)
  set(entry_end ${resident_end})
  foreach(address ${symbol_addresses})
    if(address GREATER resident_start)
      set(entry_end ${address})
      break()
    endif()
  endforeach()
endif()
set(checked 0)
foreach(line ${relocation_lines})
  if(NOT line MATCHES "^([0-9a-f]+) +[0-9a-f]+ +(R_386_[A-Z0-9]+)( +[0-9a-f]+ +(.+))?$")
    continue()
  endif()
  math(EXPR site "0x${CMAKE_MATCH_1}")
  set(type ${CMAKE_MATCH_2})
  set(symbol "${CMAKE_MATCH_4}")
  if(site LESS resident_start OR site GREATER_EQUAL resident_end)
    continue()
  endif()
  math(EXPR checked "${checked} + 1")
  describe(${site} site_text)
  if(type MATCHES "^R_386_(8|16|32)$")
    math(EXPR bytes "${CMAKE_MATCH_1} / 8")
    read_value(${site} ${bytes} FALSE target)
  elseif(type MATCHES "^R_386_PC(8|16|32)$")
    # Relative to the end of the field: the address the call or jump reaches.
    math(EXPR bytes "${CMAKE_MATCH_1} / 8")
    read_value(${site} ${bytes} TRUE displacement)
    math(EXPR target "${site} + ${bytes} + ${displacement}")
  else()
    list(APPEND faults "the reference at ${site_text} is a ${type}, which this check does not read")
    continue()
  endif()
  if(target GREATER_EQUAL state_start AND target LESS resident_end)
    continue()
  endif()
  if(symbol STREQUAL "_start" AND target EQUAL start AND site LESS entry_end)
    continue()  # the entry at 100h jumps to the start-up code
  endif()
  if(symbol STREQUAL "__resident_end" AND target GREATER_EQUAL resident_end)
    continue()  # the slots, laid from the resident end
  endif()
  describe(${target} target_text)
  list(APPEND faults "the reference at ${site_text} reaches ${target_text}, ${outside}")
endforeach()

if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "the resident part does not keep to itself:\n  ${text}")
endif()
math(EXPR resident_bytes "${resident_end} - ${resident_start}")
get_filename_component(name ${ELF} NAME_WE)
message(STATUS "${name}: resident part 100h to ${resident_end_hex} (${resident_bytes} bytes): "
               "${checked} references from it checked")
