// SNAPVID: stays resident and, the first time any program asks DOS for
// direct console input (int 21h, AH=06h), copies display page 0 (B800:0000,
// 4000 bytes) to display page 1 (B800:1000) before DOS answers. A program
// that shows a page and then polls for a key leaves that page behind in
// page 1, where VIDDUMP finds it after the program has cleared page 0.

        .code16
        .section .text.start, "ax"
        .globl  _start
_start:
        jmp     install

hook:
        cmpb    $0x06, %ah
        jne     chain
        cmpb    $0, %cs:taken
        jne     chain
        movb    $1, %cs:taken
        pushw   %ds
        pushw   %es
        pushw   %si
        pushw   %di
        pushw   %cx
        pushw   $0xB800
        popw    %ds
        pushw   $0xB800
        popw    %es
        xorw    %si, %si
        movw    $0x1000, %di
        movw    $4000, %cx
        cld
        rep movsb
        popw    %cx
        popw    %di
        popw    %si
        popw    %es
        popw    %ds
chain:
        ljmp    *%cs:previous

previous:
        .word   0, 0
taken:
        .byte   0
resident_end:

install:
        movw    $0x3521, %ax
        int     $0x21
        movw    %bx, previous
        movw    %es, previous+2
        movw    $0x2521, %ax
        movw    $hook, %dx
        int     $0x21
        // Keep the PSP and everything up to resident_end, in paragraphs.
        movw    $(resident_end + 15), %dx
        shrw    $4, %dx
        movw    $0x3100, %ax
        int     $0x21

        .section .note.GNU-stack, "", @progbits
