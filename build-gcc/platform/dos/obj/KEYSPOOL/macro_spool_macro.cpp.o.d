/work/wt/i26/build-gcc/platform/dos/obj/KEYSPOOL/macro_spool_macro.cpp.o: \
 /work/wt/i26/macro/spool_macro.cpp /work/wt/i26/macro/spool_macro.h \
 /work/wt/i26/common/bytes.h \
 /usr/lib/gcc/x86_64-linux-gnu/12/include/stddef.h \
 /usr/lib/gcc/x86_64-linux-gnu/12/include/stdint.h \
 /usr/lib/gcc/x86_64-linux-gnu/12/include/stdint-gcc.h \
 /work/wt/i26/macro/spool_slots.h /work/wt/i26/macro/macro_text.h \
 /work/wt/i26/common/key_types.h
