# Address and undefined-behaviour sanitizers for the simulated PC and the
# host unit tests: -DKEYFEED_SANITIZE=ON. Included from the top-level
# CMakeLists.txt after the tests are defined, so both targets exist here.
# Any finding ends the test at once (-fno-sanitize-recover=all), which turns
# a report into a failing test instead of a line in the log.
option(KEYFEED_SANITIZE "Build sim_pc and unit_tests with ASan and UBSan" OFF)

if(KEYFEED_SANITIZE)
  set(KEYFEED_SANITIZE_FLAGS
      -fsanitize=address,undefined
      -fno-sanitize-recover=all
      -fno-omit-frame-pointer
      -g)
  # PUBLIC: whatever links the simulated PC gets the runtime and instruments
  # its own sources too, so a fault in a test's fixture is found as well.
  target_compile_options(sim_pc PUBLIC ${KEYFEED_SANITIZE_FLAGS})
  target_link_options(sim_pc PUBLIC -fsanitize=address,undefined)
  message(STATUS "KEYFEED_SANITIZE: sim_pc and unit_tests build with ASan and UBSan")
endif()
