/work/wt/i26/build-gcc/platform/dos/obj/KEYTAPER/keytaper_keytaper_main.cpp.o: \
 /work/wt/i26/keytaper/keytaper_main.cpp /work/wt/i26/keytaper/keytaper.h \
 /work/wt/i26/common/bytes.h \
 /usr/lib/gcc/x86_64-linux-gnu/12/include/stddef.h \
 /usr/lib/gcc/x86_64-linux-gnu/12/include/stdint.h \
 /usr/lib/gcc/x86_64-linux-gnu/12/include/stdint-gcc.h \
 /work/wt/i26/common/key_types.h /work/wt/i26/common/packed_text.h \
 /work/wt/i26/build-gcc/generated/keytaper_texts.h \
 /work/wt/i26/macro/macro_text.h /work/wt/i26/services/console.h \
 /work/wt/i26/services/files.h /work/wt/i26/services/playable_name.h \
 /work/wt/i26/services/program_env.h /work/wt/i26/services/replacement.h
