/work/wt/i26/build-gcc/platform/dos/obj/KEYMACRO/keymacro_key_list.cpp.o: \
 /work/wt/i26/keymacro/key_list.cpp /work/wt/i26/keymacro/key_list.h \
 /work/wt/i26/common/bytes.h \
 /usr/lib/gcc/x86_64-linux-gnu/12/include/stddef.h \
 /usr/lib/gcc/x86_64-linux-gnu/12/include/stdint.h \
 /usr/lib/gcc/x86_64-linux-gnu/12/include/stdint-gcc.h \
 /work/wt/i26/common/key_types.h /work/wt/i26/macro/macro_text.h \
 /work/wt/i26/macro/spool_macro.h /work/wt/i26/macro/spool_slots.h \
 /work/wt/i26/build-gcc/generated/keymacro_texts.h \
 /work/wt/i26/common/packed_text.h /work/wt/i26/keymacro/key_names.h \
 /work/wt/i26/keymacro/keymacro_texts.h /work/wt/i26/keymacro/report.h \
 /work/wt/i26/platform/os_conventions.h
