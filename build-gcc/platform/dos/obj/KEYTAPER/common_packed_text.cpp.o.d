/work/wt/i26/build-gcc/platform/dos/obj/KEYTAPER/common_packed_text.cpp.o: \
 /work/wt/i26/common/packed_text.cpp /work/wt/i26/common/packed_text.h \
 /usr/lib/gcc/x86_64-linux-gnu/12/include/stdint.h \
 /usr/lib/gcc/x86_64-linux-gnu/12/include/stdint-gcc.h
