// HOOK16: stays resident with a handler on int 16h that passes every call
// on to the one before it: another resident program hooked after
// whatever hooked int 16h first.

        .code16
        .section .text.start, "ax"
        .globl  _start
_start:
        jmp     install

hook:
        ljmp    *%cs:previous

previous:
        .word   0, 0
resident_end:

install:
        movw    $0x3516, %ax
        int     $0x21
        movw    %bx, previous
        movw    %es, previous+2
        movw    $0x2516, %ax
        movw    $hook, %dx
        int     $0x21
        movw    $(resident_end + 15), %dx
        shrw    $4, %dx
        movw    $0x3100, %ax
        int     $0x21

        .section .note.GNU-stack, "", @progbits
