/work/wt/i25/build-gcc/platform/dos/obj/KEYMACRO/keymacro_show_keymacro_usage.cpp.o: \
 /work/wt/i25/keymacro/show_keymacro_usage.cpp \
 /work/wt/i25/keymacro/show_keymacro_usage.h \
 /usr/lib/gcc/x86_64-linux-gnu/12/include/stdint.h \
 /usr/lib/gcc/x86_64-linux-gnu/12/include/stdint-gcc.h \
 /work/wt/i25/build-gcc/generated/keymacro_texts.h \
 /work/wt/i25/common/packed_text.h /work/wt/i25/keymacro/keymacro_texts.h \
 /work/wt/i25/common/bytes.h \
 /usr/lib/gcc/x86_64-linux-gnu/12/include/stddef.h \
 /work/wt/i25/keymacro/report.h /work/wt/i25/platform/os_conventions.h \
 /work/wt/i25/platform/os_files.h
