/work/wt/i25/build-gcc/platform/dos/obj/KEYMACRO/platform_dos_os_conventions.cpp.o: \
 /work/wt/i25/platform/dos/os_conventions.cpp \
 /work/wt/i25/platform/os_conventions.h /work/wt/i25/common/bytes.h \
 /usr/lib/gcc/x86_64-linux-gnu/12/include/stddef.h \
 /usr/lib/gcc/x86_64-linux-gnu/12/include/stdint.h \
 /usr/lib/gcc/x86_64-linux-gnu/12/include/stdint-gcc.h
