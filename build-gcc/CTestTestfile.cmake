# CMake generated Testfile for 
# Source directory: /work/wt/i26
# Build directory: /work/wt/i26/build-gcc
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
subdirs("platform/dos")
subdirs("platform/host")
subdirs("tests")
subdirs("dist-rules")
subdirs("web-rules")
