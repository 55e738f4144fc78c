/work/wt/i25/build-gcc/platform/dos/obj/KEYMACRO/common_bytes.cpp.o: \
 /work/wt/i25/common/bytes.cpp /work/wt/i25/common/bytes.h \
 /usr/lib/gcc/x86_64-linux-gnu/12/include/stddef.h \
 /usr/lib/gcc/x86_64-linux-gnu/12/include/stdint.h \
 /usr/lib/gcc/x86_64-linux-gnu/12/include/stdint-gcc.h
