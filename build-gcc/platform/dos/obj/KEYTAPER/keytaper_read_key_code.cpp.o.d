/work/wt/i26/build-gcc/platform/dos/obj/KEYTAPER/keytaper_read_key_code.cpp.o: \
 /work/wt/i26/keytaper/read_key_code.cpp /work/wt/i26/keytaper/keytaper.h \
 /work/wt/i26/common/bytes.h \
 /usr/lib/gcc/x86_64-linux-gnu/12/include/stddef.h \
 /usr/lib/gcc/x86_64-linux-gnu/12/include/stdint.h \
 /usr/lib/gcc/x86_64-linux-gnu/12/include/stdint-gcc.h \
 /work/wt/i26/common/key_types.h /work/wt/i26/common/packed_text.h \
 /work/wt/i26/platform/key_bios.h
