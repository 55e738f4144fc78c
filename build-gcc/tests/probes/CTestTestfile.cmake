# CMake generated Testfile for 
# Source directory: /work/wt/i26/tests/probes
# Build directory: /work/wt/i26/build-gcc/tests/probes
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
