# CMake generated Testfile for 
# Source directory: /work/wt/i26/dist
# Build directory: /work/wt/i26/build-gcc/dist-rules
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
add_test([=[release_build]=] "/usr/bin/cmake" "--build" "/work/wt/i26/build-gcc" "--target" "dist")
set_tests_properties([=[release_build]=] PROPERTIES  FIXTURES_SETUP "release" _BACKTRACE_TRIPLES "/work/wt/i26/dist/CMakeLists.txt;14;add_test;/work/wt/i26/dist/CMakeLists.txt;0;")
add_test([=[release_contents]=] "bash" "/work/wt/i26/dist/check_dist.sh" "/work/wt/i26/build-gcc/dist" "/work/wt/i26/build-gcc/dos" "/work/wt/i26/build-gcc/probes" "/work/wt/i26" "-DKEYFEED_NEAR_CALLS=OFF")
set_tests_properties([=[release_contents]=] PROPERTIES  FIXTURES_REQUIRED "release" _BACKTRACE_TRIPLES "/work/wt/i26/dist/CMakeLists.txt;17;add_test;/work/wt/i26/dist/CMakeLists.txt;0;")
