/work/wt/i26/build-gcc/platform/dos/obj/KEYMACRO/platform_dos_os_probe.cpp.o: \
 /work/wt/i26/platform/dos/os_probe.cpp /work/wt/i26/platform/os_probe.h \
 /usr/lib/gcc/x86_64-linux-gnu/12/include/stdint.h \
 /usr/lib/gcc/x86_64-linux-gnu/12/include/stdint-gcc.h
