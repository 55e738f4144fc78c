/work/wt/i25/build-gcc/platform/dos/obj/KEYFEED/services_files.cpp.o: \
 /work/wt/i25/services/files.cpp /work/wt/i25/services/files.h \
 /work/wt/i25/common/bytes.h \
 /usr/lib/gcc/x86_64-linux-gnu/12/include/stddef.h \
 /usr/lib/gcc/x86_64-linux-gnu/12/include/stdint.h \
 /usr/lib/gcc/x86_64-linux-gnu/12/include/stdint-gcc.h \
 /work/wt/i25/platform/os_files.h /work/wt/i25/services/replacement.h
