/work/wt/i26/build-gcc/platform/dos/obj/KEYSPOOL/resident/keyspool_feeder.cpp.o: \
 /work/wt/i26/keyspool/feeder.cpp /work/wt/i26/keyspool/feeder.h \
 /work/wt/i26/common/key_types.h \
 /usr/lib/gcc/x86_64-linux-gnu/12/include/stdint.h \
 /usr/lib/gcc/x86_64-linux-gnu/12/include/stdint-gcc.h \
 /work/wt/i26/macro/spool_slots.h /work/wt/i26/keyboard/ring_bounds.h \
 /work/wt/i26/platform/bda.h /work/wt/i26/platform/dos_state.h \
 /work/wt/i26/platform/interrupts.h
