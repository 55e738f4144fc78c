/work/wt/i26/build-gcc/platform/dos/obj/KEYFEED/services_file_probe.cpp.o: \
 /work/wt/i26/services/file_probe.cpp /work/wt/i26/services/file_probe.h \
 /work/wt/i26/common/bytes.h \
 /usr/lib/gcc/x86_64-linux-gnu/12/include/stddef.h \
 /usr/lib/gcc/x86_64-linux-gnu/12/include/stdint.h \
 /usr/lib/gcc/x86_64-linux-gnu/12/include/stdint-gcc.h \
 /work/wt/i26/platform/os_probe.h
