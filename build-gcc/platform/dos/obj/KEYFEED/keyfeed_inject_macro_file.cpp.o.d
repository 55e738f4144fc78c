/work/wt/i26/build-gcc/platform/dos/obj/KEYFEED/keyfeed_inject_macro_file.cpp.o: \
 /work/wt/i26/keyfeed/inject_macro_file.cpp \
 /work/wt/i26/build-gcc/generated/keyfeed_texts.h \
 /usr/lib/gcc/x86_64-linux-gnu/12/include/stdint.h \
 /usr/lib/gcc/x86_64-linux-gnu/12/include/stdint-gcc.h \
 /work/wt/i26/common/packed_text.h /work/wt/i26/keyboard/type_ahead.h \
 /work/wt/i26/common/bytes.h \
 /usr/lib/gcc/x86_64-linux-gnu/12/include/stddef.h \
 /work/wt/i26/keyfeed/keyfeed.h /work/wt/i26/platform/os_files.h \
 /work/wt/i26/macro/macro_text.h /work/wt/i26/common/key_types.h \
 /work/wt/i26/services/console.h /work/wt/i26/services/file_probe.h \
 /work/wt/i26/services/files.h /work/wt/i26/services/playable_name.h \
 /work/wt/i26/services/program_env.h
