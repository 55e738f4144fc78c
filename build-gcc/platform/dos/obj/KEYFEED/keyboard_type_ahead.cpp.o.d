/work/wt/i26/build-gcc/platform/dos/obj/KEYFEED/keyboard_type_ahead.cpp.o: \
 /work/wt/i26/keyboard/type_ahead.cpp /work/wt/i26/keyboard/type_ahead.h \
 /work/wt/i26/common/bytes.h \
 /usr/lib/gcc/x86_64-linux-gnu/12/include/stddef.h \
 /usr/lib/gcc/x86_64-linux-gnu/12/include/stdint.h \
 /usr/lib/gcc/x86_64-linux-gnu/12/include/stdint-gcc.h \
 /work/wt/i26/common/key_types.h /work/wt/i26/keyboard/ring_bounds.h \
 /work/wt/i26/platform/bda.h /work/wt/i26/platform/interrupts.h
