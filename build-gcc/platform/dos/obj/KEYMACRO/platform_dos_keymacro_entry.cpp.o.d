/work/wt/i26/build-gcc/platform/dos/obj/KEYMACRO/platform_dos_keymacro_entry.cpp.o: \
 /work/wt/i26/platform/dos/keymacro_entry.cpp \
 /work/wt/i26/keymacro/keymacro_tail_main.h \
 /usr/lib/gcc/x86_64-linux-gnu/12/include/stdint.h \
 /usr/lib/gcc/x86_64-linux-gnu/12/include/stdint-gcc.h \
 /work/wt/i26/platform/os_program.h
