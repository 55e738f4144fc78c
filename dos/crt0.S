// Start-up code of every .COM program of the project. DOS enters at 100h
// with CS = DS = ES = SS = the program segment and SP at the top of the
// memory it gave us (FFFEh when a whole 64 KiB segment was free).
//
// Everything up to the processor check is 8086 code, so that an 8086 or a
// 286 prints one line and ends instead of running 32-bit prefixed code.
// The C++ entry point is `program_main` (extern "C"): each program has a
// one-line entry file that calls its own main routine from it. The stack
// the programs need above .bss is set in the linker script (com.ld).

        .code16
        .section .text.start, "ax"
        .globl  _start
_start:
        // The flags written with bits 12-15 set read back with those bits
        // all 1 on an 8086/8088 or 80186, all 0 on a 286 in real mode, and
        // on a 386 or later with bit 15 0 and IOPL or NT (bits 12-14) kept:
        // only there is the high byte, signed, 10h or more. IF is clear
        // between the two popf; the second puts the flags back as they were.
        pushf
        mov     $0xf0, %ah
        push    %ax
        popf
        pushf
        pop     %ax
        popf
        cmp     $0x10, %ah
        jl      .Lno_386

        // The memory DOS gave us runs from the PSP to the segment in PSP
        // word 02h. DOS may start SP at FFFEh even when that block is
        // smaller than 64 KiB, so then the stack moves to the block's top.
        mov     0x02, %ax
        mov     %cs, %dx
        sub     %dx, %ax
        cmp     $0x1000, %ax
        jae     .Lstack_placed
        mov     $4, %cl
        shl     %cl, %ax
        cmp     %ax, %sp
        jb      .Lstack_placed
        mov     %ax, %sp
.Lstack_placed:
        // The C++ code is compiled for a 4-byte aligned stack.
        and     $0xfffc, %sp
        // Room for .bss and the stack below SP? Checked before .bss is
        // cleared, so the clearing never runs past what DOS gave us.
        mov     %sp, %ax
        cmp     $__stack_floor, %ax
        jb      .Lno_memory

        cld
        mov     $__bss_start, %di
        mov     $_end, %cx
        sub     %di, %cx
        xor     %al, %al
        rep stosb

        // gcc's 16-bit code forms addresses from ESP: its high word must be 0.
        // The call's width is the one the program's routines return with:
        // 16-bit when the build made its calls near (tools/near_calls).
        movzwl  %sp, %esp
#ifdef DOS_NEAR_CALLS
        callw   program_main
#else
        calll   program_main
#endif
        mov     $0x4c00, %ax
        int     $0x21

.Lno_386:
        mov     $.Lmessage_cpu, %dx
        jmp     .Lfail
.Lno_memory:
        mov     $.Lmessage_memory, %dx
.Lfail:
        mov     $0x09, %ah
        int     $0x21
        mov     $0x4c01, %ax
        int     $0x21

        .section .rodata.start, "a"
.Lmessage_cpu:
        .ascii  "Needs a 386 or later CPU.\r\n$"
.Lmessage_memory:
        .ascii  "Not enough memory.\r\n$"

        .section .note.GNU-stack, "", @progbits
