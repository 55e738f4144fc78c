/work/wt/i26/build-gcc/platform/dos/obj/KEYSPOOL/keyspool_keyspool_main.cpp.o: \
 /work/wt/i26/keyspool/keyspool_main.cpp /work/wt/i26/keyspool/keyspool.h \
 /work/wt/i26/common/packed_text.h \
 /usr/lib/gcc/x86_64-linux-gnu/12/include/stdint.h \
 /usr/lib/gcc/x86_64-linux-gnu/12/include/stdint-gcc.h \
 /work/wt/i26/build-gcc/generated/keyspool_texts.h \
 /work/wt/i26/platform/os_program.h /work/wt/i26/platform/resident.h \
 /work/wt/i26/keyspool/feeder.h /work/wt/i26/common/key_types.h \
 /work/wt/i26/macro/spool_slots.h /work/wt/i26/macro/spool_macro.h \
 /work/wt/i26/common/bytes.h \
 /usr/lib/gcc/x86_64-linux-gnu/12/include/stddef.h \
 /work/wt/i26/services/console.h /work/wt/i26/services/file_probe.h \
 /work/wt/i26/services/files.h /work/wt/i26/services/playable_name.h \
 /work/wt/i26/services/program_env.h
