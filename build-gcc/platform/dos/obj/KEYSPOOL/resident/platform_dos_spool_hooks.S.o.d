/work/wt/i25/build-gcc/platform/dos/obj/KEYSPOOL/resident/platform_dos_spool_hooks.S.o: \
 /work/wt/i25/platform/dos/spool_hooks.S
