// FULLHND PROGRAM.COM: opens files until DOS refuses one, so that all 20
// handles a child inherits are in use, then enlarges its own handle table
// (int 21h/67h) so that DOS can still open the program to load it, runs it
// (with an empty command tail) and ends with its exit code. The program
// then cannot open a single file.

        .code16
        .section .text.start, "ax"
        .globl  _start
_start:
        cld
        // Keep 64 KiB and give the rest back, so DOS has room to load the
        // child.
        movw    $0x1000, %bx
        movb    $0x4A, %ah
        int     $0x21
        // The program's name: the command tail's first word, NUL-ended.
        movw    $0x81, %si
skip:
        lodsb
        cmpb    $' ', %al
        je      skip
        leaw    -1(%si), %dx
        movw    %dx, path
find_end:
        cmpb    $' ', %al
        jbe     name_ended
        lodsb
        jmp     find_end
name_ended:
        movb    $0, -1(%si)
        // Open the program file itself for reading until no handle is left.
open_more:
        movw    path, %dx
        movw    $0x3D00, %ax
        int     $0x21
        jnc     open_more
        movw    $40, %bx
        movb    $0x67, %ah
        int     $0x21
        // Run it: environment inherited, an empty tail, the PSP's FCBs.
        movw    %cs, %ax
        movw    %ax, tail_segment
        movw    %ax, fcb1_segment
        movw    %ax, fcb2_segment
        movw    %sp, saved_sp
        movw    path, %dx
        movw    $parameters, %bx
        movw    $0x4B00, %ax
        int     $0x21
        // DOS 2 loses every register but CS:IP across the call.
        movw    %cs, %ax
        movw    %ax, %ds
        movw    %ax, %es
        cli
        movw    %ax, %ss
        movw    %cs:saved_sp, %sp
        sti
        movb    $0xFF, %al
        jc      done
        movb    $0x4D, %ah
        int     $0x21
done:
        movb    $0x4C, %ah
        int     $0x21

path:           .word 0
saved_sp:       .word 0
empty_tail:     .byte 0, 0x0D
parameters:     .word 0
                .word empty_tail
tail_segment:   .word 0
                .word 0x5C
fcb1_segment:   .word 0
                .word 0x6C
fcb2_segment:   .word 0

        .section .note.GNU-stack, "", @progbits
