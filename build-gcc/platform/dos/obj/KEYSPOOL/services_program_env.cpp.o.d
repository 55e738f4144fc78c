/work/wt/i26/build-gcc/platform/dos/obj/KEYSPOOL/services_program_env.cpp.o: \
 /work/wt/i26/services/program_env.cpp \
 /work/wt/i26/services/program_env.h /work/wt/i26/common/bytes.h \
 /usr/lib/gcc/x86_64-linux-gnu/12/include/stddef.h \
 /usr/lib/gcc/x86_64-linux-gnu/12/include/stdint.h \
 /usr/lib/gcc/x86_64-linux-gnu/12/include/stdint-gcc.h \
 /work/wt/i26/platform/os_program.h
