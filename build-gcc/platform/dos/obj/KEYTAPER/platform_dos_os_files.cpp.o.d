/work/wt/i26/build-gcc/platform/dos/obj/KEYTAPER/platform_dos_os_files.cpp.o: \
 /work/wt/i26/platform/dos/os_files.cpp /work/wt/i26/platform/os_files.h \
 /usr/lib/gcc/x86_64-linux-gnu/12/include/stdint.h \
 /usr/lib/gcc/x86_64-linux-gnu/12/include/stdint-gcc.h
