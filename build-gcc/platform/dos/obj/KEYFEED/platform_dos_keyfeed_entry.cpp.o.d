/work/wt/i26/build-gcc/platform/dos/obj/KEYFEED/platform_dos_keyfeed_entry.cpp.o: \
 /work/wt/i26/platform/dos/keyfeed_entry.cpp \
 /work/wt/i26/keyfeed/keyfeed.h /work/wt/i26/common/bytes.h \
 /usr/lib/gcc/x86_64-linux-gnu/12/include/stddef.h \
 /usr/lib/gcc/x86_64-linux-gnu/12/include/stdint.h \
 /usr/lib/gcc/x86_64-linux-gnu/12/include/stdint-gcc.h \
 /work/wt/i26/common/packed_text.h
