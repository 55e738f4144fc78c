/work/wt/i26/build-gcc/platform/dos/obj/KEYFEED/keyfeed_keyfeed_main.cpp.o: \
 /work/wt/i26/keyfeed/keyfeed_main.cpp /work/wt/i26/keyfeed/keyfeed.h \
 /work/wt/i26/common/bytes.h \
 /usr/lib/gcc/x86_64-linux-gnu/12/include/stddef.h \
 /usr/lib/gcc/x86_64-linux-gnu/12/include/stdint.h \
 /usr/lib/gcc/x86_64-linux-gnu/12/include/stdint-gcc.h \
 /work/wt/i26/common/packed_text.h \
 /work/wt/i26/build-gcc/generated/keyfeed_texts.h \
 /work/wt/i26/keyboard/lock_keys.h /work/wt/i26/keyboard/type_ahead.h \
 /work/wt/i26/platform/bda.h /work/wt/i26/services/program_env.h
