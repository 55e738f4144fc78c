// KEYSPOOL's interrupt entry stubs and its way into residence. This file
// and the feeder are laid out first in KEYSPOOL.COM (keyspool.ld), right
// after a jump to the start-up code, so that what stays in memory is only
// what feeding needs.
//
// Each entry hands the call to a routine of the feeder (keyspool/feeder.h)
// through run_core, then passes the call on to the handler it replaced.
// run_core runs the routine with interrupts off, on a stack of KEYSPOOL's
// own in its program segment prefix (offsets 5Ch-FFh, the FCBs and the
// command tail, unused once KEYSPOOL is resident), with DS = ES = SS = CS,
// and keeps every register and the flags of the interrupted program.

        .code16
        .section .text.spool_entry, "ax"
        .globl  spool_entry
spool_entry:
        jmp     _start

        .text
        .globl  spool_int16_entry, spool_int1b_entry, spool_int1c_entry
        .globl  spool_int21_entry, spool_int28_entry, spool_stay
        .globl  spool_old_vectors

// The presence call: AX=4B53h BX=5350h on int 16h. A resident KEYSPOOL
// answers AX=6B73h, BX = its segment and DX = the offset of its feeder
// state; anything else leaves the registers to the BIOS.
spool_int16_entry:
        cmpw    $0x4B53, %ax
        jne     1f
        cmpw    $0x5350, %bx
        jne     1f
        movw    $0x6B73, %ax
        movw    %cs, %bx
        movw    $feeder, %dx
        iret
1:      testb   $0xEF, %ah              // 00h or 10h: a read
        jz      3f
        pushw   %ax
        andb    $0xEF, %ah
        cmpb    $0x01, %ah              // 01h or 11h: a peek
        popw    %ax
        jne     2f
        pushw   $feeder_on_peek
        call    run_core
2:      ljmp    *%cs:old_int16
// A read: the feeder learns that a program waits, the BIOS hands out the
// key, and then the feeder learns that nobody waits any more.
3:      pushw   $feeder_on_read
        call    run_core
        pushfw
        lcall   *%cs:old_int16
        pushw   $feeder_on_read_done
        call    run_core
        iret

// int 21h 0Bh (is a key waiting?) and 06h with DL=FFh (take one if so)
// are peeks: some DOS kernels answer them from the ring without int 16h.
spool_int21_entry:
        cmpb    $0x0B, %ah
        je      1f
        cmpb    $0x06, %ah
        jne     2f
        cmpb    $0xFF, %dl
        jne     2f
1:      pushw   $feeder_on_peek
        call    run_core
2:      ljmp    *%cs:old_int21

// int 28h: DOS is idle, waiting for a console key.
spool_int28_entry:
        pushw   $feeder_on_idle
        call    run_core
        ljmp    *%cs:old_int28

// int 1Ch: the timer tick.
spool_int1c_entry:
        pushw   $feeder_on_tick
        call    run_core
        ljmp    *%cs:old_int1c

// int 1Bh: Ctrl+Break.
spool_int1b_entry:
        pushw   $feeder_stop
        call    run_core
        ljmp    *%cs:old_int1b

// Calls the routine whose offset the entry pushed. On the caller's stack
// it takes the flags, its return address and that offset: 6 bytes.
run_core:
        pushfw
        cli
        movw    %ss, %cs:saved_ss
        movl    %esp, %cs:saved_esp
        pushw   %cs
        popw    %ss
        movl    $0x100, %esp
        pushal
        pushw   %ds
        pushw   %es
        movw    %cs:saved_ss, %ds
        movw    %cs:saved_esp, %bx
        movw    4(%bx), %ax             // flags, return address, routine
        pushw   %cs
        popw    %ds
        pushw   %cs
        popw    %es
        cld
        movzwl  %ax, %eax
        calll   *%eax
        popw    %es
        popw    %ds
        popal
        movw    %cs:saved_ss, %ss
        movl    %cs:saved_esp, %esp
        popfw
        retw    $2

// Copies CX bytes of slots from SI to EDI (downwards in memory, over the
// start-up code), starts the feeder on them (EAX slots, EBX keys) with
// interrupts still off, and ends the program keeping the paragraphs up to
// the slots' end. feeder_start takes its three arguments in 32-bit stack
// slots and keeps EDI, as the i386 calling convention has it (KEYSPOOL is
// built without -fcall-used-edi).
spool_stay:
        cli
        cld
        pushl   %ebx
        pushl   %eax
        pushl   %edi
        rep movsb
        calll   feeder_start
        leaw    15(%di), %dx
        shrw    $4, %dx
        sti
        movw    $0x3100, %ax
        int     $0x21

        .data
        .p2align 1
// The handlers replaced, in the order 16h, 1Bh, 1Ch, 21h, 28h.
spool_old_vectors:
old_int16:
        .long   0
old_int1b:
        .long   0
old_int1c:
        .long   0
old_int21:
        .long   0
old_int28:
        .long   0
saved_esp:
        .long   0
saved_ss:
        .word   0

        .section .note.GNU-stack, "", @progbits
