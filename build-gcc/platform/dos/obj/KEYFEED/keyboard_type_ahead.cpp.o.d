/work/wt/i25/build-gcc/platform/dos/obj/KEYFEED/keyboard_type_ahead.cpp.o: \
 /work/wt/i25/keyboard/type_ahead.cpp /work/wt/i25/keyboard/type_ahead.h \
 /work/wt/i25/common/bytes.h \
 /usr/lib/gcc/x86_64-linux-gnu/12/include/stddef.h \
 /usr/lib/gcc/x86_64-linux-gnu/12/include/stdint.h \
 /usr/lib/gcc/x86_64-linux-gnu/12/include/stdint-gcc.h \
 /work/wt/i25/common/key_types.h /work/wt/i25/keyboard/ring_bounds.h \
 /work/wt/i25/platform/bda.h /work/wt/i25/platform/interrupts.h
