/work/wt/i26/build-gcc/platform/dos/obj/KEYTAPER/keytaper_show_recorder_help.cpp.o: \
 /work/wt/i26/keytaper/show_recorder_help.cpp \
 /work/wt/i26/build-gcc/generated/keytaper_texts.h \
 /usr/lib/gcc/x86_64-linux-gnu/12/include/stdint.h \
 /usr/lib/gcc/x86_64-linux-gnu/12/include/stdint-gcc.h \
 /work/wt/i26/common/packed_text.h /work/wt/i26/keytaper/keytaper.h \
 /work/wt/i26/common/bytes.h \
 /usr/lib/gcc/x86_64-linux-gnu/12/include/stddef.h \
 /work/wt/i26/common/key_types.h /work/wt/i26/services/console.h \
 /work/wt/i26/services/program_env.h
