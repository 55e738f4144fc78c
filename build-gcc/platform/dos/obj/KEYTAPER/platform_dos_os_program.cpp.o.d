/work/wt/i25/build-gcc/platform/dos/obj/KEYTAPER/platform_dos_os_program.cpp.o: \
 /work/wt/i25/platform/dos/os_program.cpp \
 /work/wt/i25/platform/os_program.h \
 /usr/lib/gcc/x86_64-linux-gnu/12/include/stdint.h \
 /usr/lib/gcc/x86_64-linux-gnu/12/include/stdint-gcc.h
