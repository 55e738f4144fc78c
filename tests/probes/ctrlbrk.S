// CTRLBRK: does what the BIOS keyboard interrupt does on Ctrl+Break for
// the programs that hook it: calls int 1Bh, then ends.

        .code16
        .section .text.start, "ax"
        .globl  _start
_start:
        int     $0x1B
        movw    $0x4C00, %ax
        int     $0x21

        .section .note.GNU-stack, "", @progbits
