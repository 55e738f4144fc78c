// EATMEM kb: takes every upper memory block, then stays resident over all
// the free conventional memory but the given number of KiB, so the next
// program DOS loads gets only that much.

        .code16
        .section .text.start, "ax"
        .globl  _start
_start:
        // The decimal number in the command tail, blanks skipped.
        movw    $0x81, %si
        xorw    %bx, %bx
        cld
next:
        lodsb
        cmpb    $' ', %al
        je      next
        subb    $'0', %al
        jb      parsed
        cmpb    $9, %al
        ja      parsed
        movw    %bx, %cx
        shlw    $3, %bx
        addw    %cx, %bx
        addw    %cx, %bx
        xorb    %ah, %ah
        addw    %ax, %bx
        jmp     next
parsed:
        // Allocate upper memory, largest block first, until none is left;
        // the blocks stay ours after we go resident.
        pushw   %bx
        movw    $0x5803, %ax
        movw    $1, %bx
        int     $0x21
        movw    $0x5801, %ax
        movw    $0x40, %bx
        int     $0x21
take_high:
        movb    $0x48, %ah
        movw    $0xFFFF, %bx
        int     $0x21
        testw   %bx, %bx
        jz      high_taken
        movb    $0x48, %ah
        int     $0x21
        jnc     take_high
high_taken:
        movw    $0x5801, %ax
        xorw    %bx, %bx
        int     $0x21
        movw    $0x5803, %ax
        xorw    %bx, %bx
        int     $0x21
        popw    %bx
        // Paragraphs to leave free, then what to keep of this block: from
        // the PSP to the top of memory (PSP word 02h), less the free part
        // and one paragraph for the memory block header DOS puts after it.
        shlw    $6, %bx
        movw    0x02, %dx
        movw    %cs, %ax
        subw    %ax, %dx
        subw    %bx, %dx
        decw    %dx
        movw    $0x3100, %ax
        int     $0x21

        .section .note.GNU-stack, "", @progbits
