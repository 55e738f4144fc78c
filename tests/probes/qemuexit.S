// QEMUEXIT: ends the QEMU run of the FreeDOS bench. DOS first writes every
// buffered sector to the disk (int 21h/0Dh), so the image holds every file
// the batch file left; then the byte 00h written to QEMU's isa-debug-exit
// port F4h stops the machine with exit status 1. Outside QEMU nothing
// listens at that port and the probe ends with exit code 1.

        .code16
        .section .text.start, "ax"
        .globl  _start
_start:
        movb    $0x0D, %ah
        int     $0x21
        xorb    %al, %al
        outb    %al, $0xF4
        movw    $0x4C01, %ax
        int     $0x21

        .section .note.GNU-stack, "", @progbits
