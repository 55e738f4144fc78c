/work/wt/i26/build-gcc/platform/dos/obj/KEYSPOOL/platform_dos_key_bios.cpp.o: \
 /work/wt/i26/platform/dos/key_bios.cpp /work/wt/i26/platform/key_bios.h \
 /work/wt/i26/common/key_types.h \
 /usr/lib/gcc/x86_64-linux-gnu/12/include/stdint.h \
 /usr/lib/gcc/x86_64-linux-gnu/12/include/stdint-gcc.h
