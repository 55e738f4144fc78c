# Fails when an object that stays resident refers to a symbol that no
# resident object defines: that code or data would be gone (overwritten by
# the macro's keys, or freed) once the program is resident. Only the jump to
# the start-up code, taken before, may leave the resident part.
#
#   cmake -DNM=nm -DOBJECTS=a.o,b.o -P check_resident.cmake
string(REPLACE "," ";" OBJECTS "${OBJECTS}")
cmake_policy(SET CMP0007 NEW)
execute_process(COMMAND ${NM} --defined-only --format=just-symbols ${OBJECTS}
                OUTPUT_VARIABLE defined RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${NM} failed on the resident objects")
endif()
execute_process(COMMAND ${NM} --undefined-only --format=just-symbols ${OBJECTS}
                OUTPUT_VARIABLE undefined RESULT_VARIABLE status)
string(REPLACE "\n" ";" defined "${defined}")
string(REPLACE "\n" ";" undefined "${undefined}")
set(outside)
foreach(symbol ${undefined})
  # nm names each object on a line of its own, ending with a colon.
  if(NOT symbol STREQUAL "" AND NOT symbol STREQUAL "_start" AND NOT symbol MATCHES ":$")
    list(FIND defined ${symbol} at)
    if(at EQUAL -1)
      list(APPEND outside ${symbol})
    endif()
  endif()
endforeach()
if(outside)
  list(REMOVE_DUPLICATES outside)
  message(FATAL_ERROR "the resident part calls or reads what does not stay resident: ${outside}")
endif()
