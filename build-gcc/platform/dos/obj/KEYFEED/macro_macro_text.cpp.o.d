/work/wt/i26/build-gcc/platform/dos/obj/KEYFEED/macro_macro_text.cpp.o: \
 /work/wt/i26/macro/macro_text.cpp /work/wt/i26/macro/macro_text.h \
 /work/wt/i26/common/bytes.h \
 /usr/lib/gcc/x86_64-linux-gnu/12/include/stddef.h \
 /usr/lib/gcc/x86_64-linux-gnu/12/include/stdint.h \
 /usr/lib/gcc/x86_64-linux-gnu/12/include/stdint-gcc.h \
 /work/wt/i26/common/key_types.h
