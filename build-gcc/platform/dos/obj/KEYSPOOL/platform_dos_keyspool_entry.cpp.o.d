/work/wt/i26/build-gcc/platform/dos/obj/KEYSPOOL/platform_dos_keyspool_entry.cpp.o: \
 /work/wt/i26/platform/dos/keyspool_entry.cpp \
 /work/wt/i26/keyspool/keyspool.h
