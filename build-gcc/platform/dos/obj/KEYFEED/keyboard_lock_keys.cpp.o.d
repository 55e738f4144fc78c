/work/wt/i26/build-gcc/platform/dos/obj/KEYFEED/keyboard_lock_keys.cpp.o: \
 /work/wt/i26/keyboard/lock_keys.cpp /work/wt/i26/keyboard/lock_keys.h \
 /usr/lib/gcc/x86_64-linux-gnu/12/include/stdint.h \
 /usr/lib/gcc/x86_64-linux-gnu/12/include/stdint-gcc.h \
 /work/wt/i26/platform/bda.h
