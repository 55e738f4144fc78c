// The reader probes' watchdog: once armed it counts timer ticks (int 1Ch)
// down from watchdog_ticks; at 0 it sets watchdog_fired and, whenever the
// ring is empty, stores the key word FFFFh, so that a probe blocked in a
// keyboard read gets a key it knows as the end and stops instead of
// hanging. Disarming puts the old int 1Ch handler back.

        .code16
        .text
        .globl  watchdog_arm, watchdog_disarm, watchdog_ticks, watchdog_fired

watchdog_arm:
        pushw   %es
        movw    $0x351C, %ax
        int     $0x21
        movw    %bx, %cs:old_int1c
        movw    %es, %cs:old_int1c+2
        popw    %es
        movw    $0x251C, %ax
        movw    $tick, %dx
        int     $0x21
        retl

watchdog_disarm:
        pushw   %ds
        movw    %cs:old_int1c, %dx
        movw    %cs:old_int1c+2, %ds
        movw    $0x251C, %ax
        int     $0x21
        popw    %ds
        retl

tick:
        cmpw    $0, %cs:watchdog_ticks
        je      1f
        decw    %cs:watchdog_ticks
        jnz     3f
1:      movb    $1, %cs:watchdog_fired
        pushw   %ax
        pushw   %bx
        pushw   %ds
        movw    $0x40, %ax
        movw    %ax, %ds
        movw    0x1C, %bx
        cmpw    0x1A, %bx
        jne     2f
        movw    $0xFFFF, (%bx)
        addw    $2, %bx
        cmpw    0x82, %bx
        jb      4f
        movw    0x80, %bx
4:      movw    %bx, 0x1C
2:      popw    %ds
        popw    %bx
        popw    %ax
3:      ljmp    *%cs:old_int1c

        .data
        .p2align 1
old_int1c:
        .long   0
watchdog_ticks:
        .word   0
watchdog_fired:
        .byte   0

        .section .note.GNU-stack, "", @progbits
