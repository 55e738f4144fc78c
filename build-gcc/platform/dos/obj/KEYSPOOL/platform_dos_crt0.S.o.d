/work/wt/i25/build-gcc/platform/dos/obj/KEYSPOOL/platform_dos_crt0.S.o: \
 /work/wt/i25/platform/dos/crt0.S
