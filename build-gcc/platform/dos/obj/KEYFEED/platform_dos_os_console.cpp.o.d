/work/wt/i26/build-gcc/platform/dos/obj/KEYFEED/platform_dos_os_console.cpp.o: \
 /work/wt/i26/platform/dos/os_console.cpp \
 /work/wt/i26/platform/os_console.h \
 /usr/lib/gcc/x86_64-linux-gnu/12/include/stdint.h \
 /usr/lib/gcc/x86_64-linux-gnu/12/include/stdint-gcc.h
