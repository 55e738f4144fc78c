/work/wt/i25/build-gcc/platform/dos/obj/KEYFEED/platform_dos_os_console.cpp.o: \
 /work/wt/i25/platform/dos/os_console.cpp \
 /work/wt/i25/platform/os_console.h \
 /usr/lib/gcc/x86_64-linux-gnu/12/include/stdint.h \
 /usr/lib/gcc/x86_64-linux-gnu/12/include/stdint-gcc.h
