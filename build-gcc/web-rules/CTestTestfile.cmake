# CMake generated Testfile for 
# Source directory: /work/wt/i26/web
# Build directory: /work/wt/i26/build-gcc/web-rules
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
