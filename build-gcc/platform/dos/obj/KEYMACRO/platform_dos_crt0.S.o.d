/work/wt/i26/build-gcc/platform/dos/obj/KEYMACRO/platform_dos_crt0.S.o: \
 /work/wt/i26/platform/dos/crt0.S
