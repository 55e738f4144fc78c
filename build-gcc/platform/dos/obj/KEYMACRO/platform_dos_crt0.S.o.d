/work/wt/i25/build-gcc/platform/dos/obj/KEYMACRO/platform_dos_crt0.S.o: \
 /work/wt/i25/platform/dos/crt0.S
