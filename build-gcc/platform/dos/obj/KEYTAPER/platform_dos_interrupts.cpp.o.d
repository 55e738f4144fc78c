/work/wt/i26/build-gcc/platform/dos/obj/KEYTAPER/platform_dos_interrupts.cpp.o: \
 /work/wt/i26/platform/dos/interrupts.cpp \
 /work/wt/i26/platform/interrupts.h \
 /usr/lib/gcc/x86_64-linux-gnu/12/include/stdint.h \
 /usr/lib/gcc/x86_64-linux-gnu/12/include/stdint-gcc.h
