/work/wt/i26/build-gcc/platform/dos/obj/KEYMACRO/platform_dos_runtime.cpp.o: \
 /work/wt/i26/platform/dos/runtime.cpp \
 /usr/lib/gcc/x86_64-linux-gnu/12/include/stddef.h
