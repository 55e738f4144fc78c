/work/wt/i26/build-gcc/platform/dos/obj/KEYMACRO/keymacro_keymacro_tail_main.cpp.o: \
 /work/wt/i26/keymacro/keymacro_tail_main.cpp \
 /work/wt/i26/keymacro/keymacro_tail_main.h \
 /usr/lib/gcc/x86_64-linux-gnu/12/include/stdint.h \
 /usr/lib/gcc/x86_64-linux-gnu/12/include/stdint-gcc.h \
 /work/wt/i26/keymacro/keymacro.h /work/wt/i26/common/bytes.h \
 /usr/lib/gcc/x86_64-linux-gnu/12/include/stddef.h \
 /work/wt/i26/keymacro/arguments.h /work/wt/i26/platform/os_program.h
