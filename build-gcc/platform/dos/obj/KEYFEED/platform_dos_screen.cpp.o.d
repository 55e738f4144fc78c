/work/wt/i26/build-gcc/platform/dos/obj/KEYFEED/platform_dos_screen.cpp.o: \
 /work/wt/i26/platform/dos/screen.cpp /work/wt/i26/platform/screen.h \
 /usr/lib/gcc/x86_64-linux-gnu/12/include/stdint.h \
 /usr/lib/gcc/x86_64-linux-gnu/12/include/stdint-gcc.h \
 /work/wt/i26/platform/bda.h
