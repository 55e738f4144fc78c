/work/wt/i26/build-gcc/platform/dos/obj/KEYSPOOL/platform_dos_resident.cpp.o: \
 /work/wt/i26/platform/dos/resident.cpp \
 /work/wt/i26/platform/dos/spool_layout.h \
 /usr/lib/gcc/x86_64-linux-gnu/12/include/stdint.h \
 /usr/lib/gcc/x86_64-linux-gnu/12/include/stdint-gcc.h \
 /work/wt/i26/platform/resident.h /work/wt/i26/keyspool/feeder.h \
 /work/wt/i26/common/key_types.h /work/wt/i26/macro/spool_slots.h \
 /work/wt/i26/macro/spool_macro.h /work/wt/i26/common/bytes.h \
 /usr/lib/gcc/x86_64-linux-gnu/12/include/stddef.h
