/work/wt/i25/build-gcc/platform/dos/obj/KEYMACRO/platform_dos_keymacro_entry.cpp.o: \
 /work/wt/i25/platform/dos/keymacro_entry.cpp \
 /work/wt/i25/keymacro/keymacro_tail_main.h \
 /usr/lib/gcc/x86_64-linux-gnu/12/include/stdint.h \
 /usr/lib/gcc/x86_64-linux-gnu/12/include/stdint-gcc.h \
 /work/wt/i25/platform/os_program.h
