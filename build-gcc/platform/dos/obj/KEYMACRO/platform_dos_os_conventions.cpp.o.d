/work/wt/i26/build-gcc/platform/dos/obj/KEYMACRO/platform_dos_os_conventions.cpp.o: \
 /work/wt/i26/platform/dos/os_conventions.cpp \
 /work/wt/i26/platform/os_conventions.h /work/wt/i26/common/bytes.h \
 /usr/lib/gcc/x86_64-linux-gnu/12/include/stddef.h \
 /usr/lib/gcc/x86_64-linux-gnu/12/include/stdint.h \
 /usr/lib/gcc/x86_64-linux-gnu/12/include/stdint-gcc.h
