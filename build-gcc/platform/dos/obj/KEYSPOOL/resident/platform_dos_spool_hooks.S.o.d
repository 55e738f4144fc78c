/work/wt/i26/build-gcc/platform/dos/obj/KEYSPOOL/resident/platform_dos_spool_hooks.S.o: \
 /work/wt/i26/platform/dos/spool_hooks.S
