/work/wt/i25/build-gcc/platform/dos/obj/KEYMACRO/keymacro_keymacro_tail_main.cpp.o: \
 /work/wt/i25/keymacro/keymacro_tail_main.cpp \
 /work/wt/i25/keymacro/keymacro_tail_main.h \
 /usr/lib/gcc/x86_64-linux-gnu/12/include/stdint.h \
 /usr/lib/gcc/x86_64-linux-gnu/12/include/stdint-gcc.h \
 /work/wt/i25/keymacro/keymacro.h /work/wt/i25/common/bytes.h \
 /usr/lib/gcc/x86_64-linux-gnu/12/include/stddef.h \
 /work/wt/i25/keymacro/arguments.h /work/wt/i25/platform/os_program.h
