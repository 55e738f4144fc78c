// KEYSPOOL's interrupt entry stubs. This file
// and the feeder are laid out first in KEYSPOOL.COM (keyspool.ld), right
// after a jump to the start-up code, so that what stays in memory is only
// what feeding needs.
//
// Each entry hands the call to a routine of the feeder (keyspool/feeder.h)
// through run_core, and passes the call on to the handler it replaced.
// run_core runs the routine with interrupts off, on a stack of KEYSPOOL's
// own below the resident state, in the block KEYSPOOL keeps (from offset
// 50h of its program segment prefix, keyspool.ld), with DS = SS = CS and
// FS = 0040h (the BIOS data area, dos/bda.cpp), and keeps every
// register and the flags of the interrupted program. ES is the routines'
// own: gcc makes no string instruction in them (keyspool/program.cmake),
// and they load it for the far data they read.

        .code16
        .section .text.spool_entry, "ax"
        .globl  spool_entry
spool_entry:
        jmp     _start

        .text
        .globl  spool_int16_entry, spool_int1b_entry, spool_int08_entry
        .globl  spool_int21_entry
        .globl  spool_old_vectors

// The presence call: AX=4B53h BX=5350h on int 16h. A resident KEYSPOOL
// takes the screen as it is for its pending wait (feeder_watch_wait) and
// answers AX=6B73h, BX = its segment and DX = the offset of its feeder
// state; anything else leaves the registers to the BIOS.
spool_int16_entry:
        cmpw    $0x4B53, %ax
        jne     1f
        cmpw    $0x5350, %bx
        jne     1f
        pushw   $feeder_watch_wait
        call    run_core
        movw    $0x6B73, %ax
        movw    %cs, %bx
        movw    $feeder, %dx
        iret
1:      testb   $0xEE, %ah              // 00h, 01h, 10h and 11h only
        jnz     2f
        testb   $0x01, %ah              // 00h or 10h: a read
        jz      4f
        pushw   $feeder_on_peek         // 01h or 11h: a peek
        call    run_core
2:      ljmp    *%cs:old_int16
// A read: the feeder learns that a program waits, the BIOS hands out the
// key, and then the feeder learns which key it got (AX, the routine's
// argument) and that nobody waits any more.
4:      pushw   $feeder_on_read
        call    run_core
        pushfw
        lcall   *%cs:old_int16
        pushw   $feeder_on_read_done
        jmp     run_iret

// int 08h: the timer tick. The BIOS counts it at 40:6C (and calls int 1Ch)
// first and tells the interrupt controller it is done; then the feeder
// counts by that count.
spool_int08_entry:
        pushfw
        lcall   *%cs:old_int08
        pushw   $feeder_on_tick
// The end of the tick and of a read: the routine pushed, then the return
// from the interrupt.
run_iret:
        call    run_core
        iret

// int 21h 0Bh (is a key waiting?) and 06h with DL=FFh (take one if so)
// are peeks: some DOS kernels answer them from the ring without int 16h.
// The console reads (01h, 07h, 08h, 0Ah, 0Ch, and 3Fh on handle 0) are
// passed on as calls, so that the feeder knows when DOS reads the console
// for a program; the caller gets DOS's flags back. The entry counts them
// itself, at FeederState::dos_reads (its offset in the state is checked
// in spool_resident.cpp), as feeder_on_dos_read and feeder_on_dos_read_done
// do (keyspool/feeder.h): one more before the call, one less after it,
// down to 0, by a subtraction of the comparison. It needs no stack of its
// own for that, so it counts even while run_core's stack is in use, where
// those routines would not run: a call that comes then comes from an
// interrupt during the tick's screen search and ends before the search
// goes on, and the only routine that reads the count, feeder_on_peek,
// does not run meanwhile either.
spool_int21_entry:
        cmpb    $0x0C, %ah
        ja      3f
        pushw   %bx
        movw    $0x1582, %bx            // bit n set: int 21h function n reads the console
        xchgb   %al, %ah                // the bit of AH: BT takes AX modulo 16
        btw     %ax, %bx
        xchgb   %al, %ah
        popw    %bx
        jc      5f
        cmpb    $0x0B, %ah
        je      1f
        cmpb    $0x06, %ah
        jne     2f
        cmpb    $0xFF, %dl
        jne     2f
1:      pushw   $feeder_on_peek
        call    run_core
2:      ljmp    *%cs:old_int21
3:      cmpb    $0x3F, %ah
        jne     2b
        testw   %bx, %bx
        jnz     2b
5:      incb    %cs:feeder_dos_reads
        pushw   %bp
        movw    %sp, %bp
        pushw   6(%bp)                  // the caller's flags, for DOS's iret
        movw    (%bp), %bp
        lcall   *%cs:old_int21
        popw    %bp                     // BP as DOS keeps it; the flags stay DOS's
        pushfw
        cmpb    $1, %cs:feeder_dos_reads
        adcb    $0xFF, %cs:feeder_dos_reads
        popfw
        lret    $2

// int 1Bh: Ctrl+Break. FeederState::break_seen is marked first (its offset
// in the state is checked in resident.cpp), so that the feeder learns of a
// Ctrl+Break that comes while run_core's stack is in use.
        .set    feeder_break_seen, feeder + 27
        .set    feeder_dos_reads, feeder + 29
spool_int1b_entry:
        movb    $1, %cs:feeder_break_seen
        pushw   $feeder_stop
        call    run_core
        ljmp    *%cs:old_int1b

// Calls the routine whose offset the entry pushed. On the caller's stack
// it takes the flags, its return address and that offset: 6 bytes. The
// routine may enable interrupts (the tick's screen search); a call that
// comes meanwhile finds KEYSPOOL's stack in use and is passed on without it.
// Every routine returns with interrupts off again (keyspool/feeder.cpp), so
// the caller's stack comes back with them off, and POPF then gives the
// caller's flags back.
run_core:
        pushfw
        cli
        decb    %cs:core_free           // 1 when KEYSPOOL's stack is free
        jnz     2f
        movw    %ss, %cs:saved_ss
        movl    %esp, %cs:saved_esp
        pushw   %cs
        popw    %ss
        movl    $__resident_state, %esp
        pushal
        pushw   %ds
        pushw   %es
        pushw   %fs
        pushw   $0x40                   // FS: the BIOS data area
        popw    %fs
        ldsl    %cs:saved_esp, %ebx     // DS:BX = the caller's stack
#ifdef DOS_NEAR_CALLS
        movw    4(%bx), %bx             // flags, return address, routine
#else
        movzwl  4(%bx), %ebx
#endif
        pushw   %cs
        popw    %ds
        cld
        // The routines return as the build made their calls: 16-bit when
        // tools/near_calls rewrote them.
        // The caller's EAX is the routine's first argument (-mregparm=3).
#ifdef DOS_NEAR_CALLS
        callw   *%bx
#else
        calll   *%ebx
#endif
        popw    %fs
        popw    %es
        popw    %ds
        popal
        lssl    %cs:saved_esp, %esp
2:      incb    %cs:core_free
        popfw
        retw    $2

        .bss
        .p2align 1
// The handlers replaced, in the order 16h, 1Bh, 08h, 21h: KEYSPOOL writes
// them as it hooks each vector.
spool_old_vectors:
old_int16:
        .long   0
old_int1b:
        .long   0
old_int08:
        .long   0
old_int21:
        .long   0
// The caller's SS:ESP, as lss and lds take it.
saved_esp:
        .long   0
saved_ss:
        .word   0
// 1 while run_core's stack is free: KEYSPOOL sets it when it clears the
// resident state, before it hooks a vector.
        .globl  spool_core_free
spool_core_free:
core_free:
        .byte   0

        .section .note.GNU-stack, "", @progbits
