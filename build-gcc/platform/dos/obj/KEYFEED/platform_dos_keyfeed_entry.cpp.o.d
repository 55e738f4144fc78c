/work/wt/i25/build-gcc/platform/dos/obj/KEYFEED/platform_dos_keyfeed_entry.cpp.o: \
 /work/wt/i25/platform/dos/keyfeed_entry.cpp \
 /work/wt/i25/keyfeed/keyfeed.h /work/wt/i25/common/bytes.h \
 /usr/lib/gcc/x86_64-linux-gnu/12/include/stddef.h \
 /usr/lib/gcc/x86_64-linux-gnu/12/include/stdint.h \
 /usr/lib/gcc/x86_64-linux-gnu/12/include/stdint-gcc.h \
 /work/wt/i25/common/packed_text.h
