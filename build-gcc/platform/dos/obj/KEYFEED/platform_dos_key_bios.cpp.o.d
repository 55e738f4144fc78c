/work/wt/i25/build-gcc/platform/dos/obj/KEYFEED/platform_dos_key_bios.cpp.o: \
 /work/wt/i25/platform/dos/key_bios.cpp /work/wt/i25/platform/key_bios.h \
 /work/wt/i25/common/key_types.h \
 /usr/lib/gcc/x86_64-linux-gnu/12/include/stdint.h \
 /usr/lib/gcc/x86_64-linux-gnu/12/include/stdint-gcc.h
