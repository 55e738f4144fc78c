/work/wt/i25/build-gcc/platform/dos/obj/KEYSPOOL/platform_dos_keyspool_entry.cpp.o: \
 /work/wt/i25/platform/dos/keyspool_entry.cpp \
 /work/wt/i25/keyspool/keyspool.h
