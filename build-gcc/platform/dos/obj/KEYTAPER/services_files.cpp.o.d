/work/wt/i26/build-gcc/platform/dos/obj/KEYTAPER/services_files.cpp.o: \
 /work/wt/i26/services/files.cpp /work/wt/i26/services/files.h \
 /work/wt/i26/common/bytes.h \
 /usr/lib/gcc/x86_64-linux-gnu/12/include/stddef.h \
 /usr/lib/gcc/x86_64-linux-gnu/12/include/stdint.h \
 /usr/lib/gcc/x86_64-linux-gnu/12/include/stdint-gcc.h \
 /work/wt/i26/platform/os_files.h /work/wt/i26/services/replacement.h
