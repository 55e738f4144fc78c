# Runs one case of resident_cases.cmake: assembles its resident part into
# <case>/resident/ (where KEYSPOOL's linker script takes the resident
# objects from) and its transient part beside it, each after the lines
# every case shares, links them with the relocations kept, and runs the
# check on the result. A case passes when the check passes and says the
# expected text, or fails saying the expected text.
#
#   cmake -DCASE=name -DCXX=g++ -DREADELF=readelf -DNM=nm -DLINKER_SCRIPT=keyspool.ld
#         -DCHECK=check_resident.cmake -DWORK=dir -P run_resident_case.cmake

# The program's entry at 100h jumps to the start-up code, which takes the
# address of the resident routine stub (as KEYSPOOL takes its entries' to
# hook the vectors).
set(resident_head [[
        .code16
        .section .text.spool_entry, "ax"
        .globl  spool_entry
spool_entry:
        jmp     _start
]])
set(transient_head [[
        .code16
        .section .text.start, "ax"
        .globl  _start
_start:
        movw    $stub, %ax
        ret
]])

function(run_step what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE errors)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${what} failed: ${out}${errors}")
  endif()
endfunction()

# resident_case(name [PASSES | FAILS] text [TRANSIENT_FIRST] [NO_RELOCATIONS]
#               [OBJECT_NAMED path] RESIDENT lines [TRANSIENT lines])
# text is a regular expression the check's message must match; the objects
# are linked in the order resident, transient unless TRANSIENT_FIRST;
# NO_RELOCATIONS links without --emit-relocs; OBJECT_NAMED gives the check
# the resident object under another name than the link's.
function(resident_case name)
  if(NOT name STREQUAL CASE)
    return()
  endif()
  set(ran TRUE PARENT_SCOPE)
  cmake_parse_arguments(PARSE_ARGV 1 arg "TRANSIENT_FIRST;NO_RELOCATIONS"
                        "PASSES;FAILS;OBJECT_NAMED;RESIDENT;TRANSIENT" "")
  set(dir ${WORK}/${name})
  file(REMOVE_RECURSE ${dir})
  file(MAKE_DIRECTORY ${dir}/resident)
  file(WRITE ${dir}/resident/part.S "${resident_head}${arg_RESIDENT}")
  file(WRITE ${dir}/transient.S "${transient_head}${arg_TRANSIENT}")
  foreach(part resident/part transient)
    run_step("assembling ${part}.S" ${CXX} -m16 -c ${dir}/${part}.S -o ${dir}/${part}.o)
  endforeach()
  set(objects ${dir}/resident/part.o ${dir}/transient.o)
  if(arg_TRANSIENT_FIRST)
    list(REVERSE objects)
  endif()
  set(relocations -Wl,-q)
  if(arg_NO_RELOCATIONS)
    set(relocations)
  endif()
  run_step("linking" ${CXX} -m16 -nostdlib -static -no-pie -Wl,-T,${LINKER_SCRIPT} -Wl,--no-warn-rwx-segments
           -Wl,--build-id=none ${relocations} -Wl,-Map=${dir}/part.map -o ${dir}/part.elf ${objects})
  set(object ${dir}/resident/part.o)
  if(arg_OBJECT_NAMED)
    set(object ${arg_OBJECT_NAMED})
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -DREADELF=${READELF} -DNM=${NM} -DELF=${dir}/part.elf
                          -DMAP=${dir}/part.map -DOBJECTS=${object} -P ${CHECK}
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE errors)
  string(REGEX REPLACE "[ \t\n]+" " " said "${out}${errors}")
  if(DEFINED arg_PASSES)
    if(NOT status EQUAL 0 OR NOT said MATCHES "${arg_PASSES}")
      message(FATAL_ERROR "${name}: the check should pass saying \"${arg_PASSES}\"; it said: ${said}")
    endif()
  elseif(status EQUAL 0 OR NOT said MATCHES "${arg_FAILS}")
    message(FATAL_ERROR "${name}: the check should fail saying \"${arg_FAILS}\"; it said: ${said}")
  endif()
  message(STATUS "${name}: ${said}")
endfunction()

set(ran FALSE)
include(${CMAKE_CURRENT_LIST_DIR}/resident_cases.cmake)
if(NOT ran)
  message(FATAL_ERROR "no case ${CASE} in resident_cases.cmake")
endif()
