/work/wt/i26/build-gcc/platform/dos/obj/KEYSPOOL/resident/platform_dos_dos_state.cpp.o: \
 /work/wt/i26/platform/dos/dos_state.cpp \
 /work/wt/i26/platform/dos_state.h \
 /work/wt/i26/platform/dos/spool_layout.h \
 /usr/lib/gcc/x86_64-linux-gnu/12/include/stdint.h \
 /usr/lib/gcc/x86_64-linux-gnu/12/include/stdint-gcc.h
