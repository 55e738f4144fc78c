/work/wt/i25/build-gcc/platform/dos/obj/KEYMACRO/keymacro_arguments.cpp.o: \
 /work/wt/i25/keymacro/arguments.cpp /work/wt/i25/keymacro/arguments.h \
 /work/wt/i25/common/bytes.h \
 /usr/lib/gcc/x86_64-linux-gnu/12/include/stddef.h \
 /usr/lib/gcc/x86_64-linux-gnu/12/include/stdint.h \
 /usr/lib/gcc/x86_64-linux-gnu/12/include/stdint-gcc.h
