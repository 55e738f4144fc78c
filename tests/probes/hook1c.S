// HOOK1C: stays resident with a handler on int 1Ch that does not pass the
// tick on (an animation or a game's timer that takes int 1Ch for itself).

        .code16
        .section .text.start, "ax"
        .globl  _start
_start:
        jmp     install

hook:
        iret
resident_end:

install:
        movw    $0x251C, %ax
        movw    $hook, %dx
        int     $0x21
        movw    $(resident_end + 15), %dx
        shrw    $4, %dx
        movw    $0x3100, %ax
        int     $0x21

        .section .note.GNU-stack, "", @progbits
