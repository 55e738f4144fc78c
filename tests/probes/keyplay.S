// KEYPLAY [file]: stays resident and types a key script, one key at a time,
// in the machine's own time: the next key goes into the BIOS keyboard ring
// only when a program waits for a key and the ring is empty, so every key
// is taken by a program that asked for one, none is lost to a program that
// empties the ring first, and none overtakes another.
//
// The script file (PLAY.KEY by default) holds key words, two bytes each,
// low byte first, as the BIOS keeps them in its ring: character code, then
// scan code (F1 is 00h 3Bh). At most 512 words. The word FFFFh types no key
// itself: it leaves the key to the real keyboard. At that wait the probe
// writes the file KEYWAIT.001 (then .002, ...) holding text page 0 of the
// screen (B800:0000, 4000 bytes) as it stands, and moves on only once a key
// has come in; a host that sees the file knows the program waits and what
// the screen shows. A wait inside DOS (InDOS set) writes no file.
//
// A program waits for a key when it:
//   * asks the BIOS for one, int 16h AH=00h or 10h;
//   * polls DOS (int 21h AH=06h, DL=FFh) and finds the ring empty, with no
//     key come in since its last poll found it empty too (one poll alone
//     may only fetch the scan code DOS keeps back from an extended key);
//   * lets DOS wait for console input, which calls the DOS idle int 28h.
// The key is stored at the tail of the ring the BIOS uses: the bounds at
// 40:80 and 40:82 where they describe one, the standard 40:1E-3D otherwise;
// slot and tail are written with interrupts off. Exit code 1, and nothing
// resident, when the file is missing, holds an odd number of bytes or more
// than 512 words.

        .code16
        .section .text.start, "ax"
        .globl  _start
_start:
        jmp     install

        .set    kMaxWords, 512
        .set    kFromKeyboard, 0xFFFF
        .set    kBdaHead, 0x1A
        .set    kBdaTail, 0x1C
        .set    kBdaRingStart, 0x80
        .set    kBdaRingEnd, 0x82

old16:  .word   0, 0
old21:  .word   0, 0
old28:  .word   0, 0
indos:  .word   0, 0            // far pointer to DOS's InDOS byte
own_psp:
        .word   0
words:  .word   0               // key words in the script
next:   .word   0               // index of the next one
pending:
        .byte   0               // 1: a key is left to the keyboard
pending_tail:
        .word   0               // the tail when it was left to the keyboard
poll_tail:
        .word   0xFFFF          // the tail at the last poll, FFFFh: not empty
wait_name:
        .asciz  "KEYWAIT.000"

// int 16h: the blocking reads are waits.
hook16:
        cmpb    $0x00, %ah
        je      bios_wait
        cmpb    $0x10, %ah
        jne     chain16
bios_wait:
        pushw   %ax
        call    dos_is_free
        call    play_step
        popw    %ax
chain16:
        ljmp    *%cs:old16

// int 21h: a poll for a key that finds the ring empty, with no key come in
// since the last poll found it empty too, is a wait. The tail tells: a key
// can come and be taken inside DOS, between this hook and DOS's look.
hook21:
        cmpb    $0x06, %ah
        jne     chain21
        cmpb    $0xFF, %dl
        jne     chain21
        pushw   %ax
        pushw   %ds
        pushw   %bx
        pushw   $0x40
        popw    %ds
        movw    kBdaTail, %bx
        cmpw    kBdaHead, %bx
        je      1f
        movw    $0xFFFF, %bx            // a key waits: no tail is odd
1:      xchgw   %bx, %cs:poll_tail
        cmpw    %cs:poll_tail, %bx
        popw    %bx
        popw    %ds
        jne     2f
        call    dos_is_free
        call    play_step
2:      popw    %ax
chain21:
        ljmp    *%cs:old21

// int 28h: DOS idles while it waits for console input; files may be
// written from here.
hook28:
        pushw   %ax
        movb    $1, %al
        call    play_step
        popw    %ax
        ljmp    *%cs:old28

// AL := 1 when InDOS is clear, so that DOS may be called, else 0.
dos_is_free:
        pushw   %ds
        pushw   %bx
        ldsw    %cs:indos, %bx
        cmpb    $0, (%bx)
        movb    $0, %al
        jne     1f
        movb    $1, %al
1:      popw    %bx
        popw    %ds
        ret

// A program waits: types the next key of the script when the ring is
// empty. AL = 1 when DOS may be called. Keeps every register.
play_step:
        pushf
        pushw   %ax
        pushw   %bx
        pushw   %cx
        pushw   %dx
        pushw   %ds
        movb    %al, %cl
        cli
        pushw   $0x40
        popw    %ds
        movw    kBdaTail, %dx
        cmpb    $0, %cs:pending
        je      ring_empty
        cmpw    %cs:pending_tail, %dx
        je      step_done               // the keyboard has not typed it yet
        movb    $0, %cs:pending
ring_empty:
        cmpw    kBdaHead, %dx
        jne     step_done               // a key is still waiting
        movw    %cs:next, %bx
        cmpw    %cs:words, %bx
        jae     step_done               // the script is over
        incw    %cs:next
        shlw    $1, %bx
        movw    %cs:script(%bx), %ax
        cmpw    $kFromKeyboard, %ax
        je      from_keyboard
        // The slot at the tail, then the tail one slot on, wrapped.
        movw    %dx, %bx
        movw    %ax, (%bx)
        addw    $2, %bx
        call    ring_bounds
        cmpw    %dx, %bx
        jb      1f
        movw    %cx, %bx
1:      movw    %bx, kBdaTail
        jmp     step_done
from_keyboard:
        movw    %dx, %cs:pending_tail
        movb    $1, %cs:pending
        cmpb    $0, %cl
        je      step_done
        sti
        call    write_wait_file
step_done:
        popw    %ds
        popw    %dx
        popw    %cx
        popw    %bx
        popw    %ax
        popf
        ret

// CX := the ring's first slot, DX := one past its last (DS = 40h). The
// bounds at 40:80 and 40:82 count when both are even, the start lies at or
// above 1Eh and the ring has two slots or more; else the standard ring.
ring_bounds:
        movw    kBdaRingStart, %cx
        movw    kBdaRingEnd, %dx
        movw    %cx, %ax
        orw     %dx, %ax
        testb   $1, %al
        jnz     standard_ring
        cmpw    $0x1E, %cx
        jb      standard_ring
        movw    %dx, %ax
        subw    %cx, %ax
        jb      standard_ring
        cmpw    $4, %ax
        jb      standard_ring
        ret
standard_ring:
        movw    $0x1E, %cx
        movw    $0x3E, %dx
        ret

// Writes the screen to the next KEYWAIT file, with this probe's PSP as the
// current one, so the handle is the probe's own and not the program's.
write_wait_file:
        pushw   %ax
        pushw   %bx
        pushw   %cx
        pushw   %dx
        pushw   %ds
        pushw   %cs
        popw    %ds
        movw    $wait_name+10, %bx
1:      incb    (%bx)
        cmpb    $'9', (%bx)
        jbe     2f
        movb    $'0', (%bx)
        decw    %bx
        jmp     1b
2:      movb    $0x51, %ah
        int     $0x21
        pushw   %bx
        movw    own_psp, %bx
        movb    $0x50, %ah
        int     $0x21
        movb    $0x3C, %ah
        xorw    %cx, %cx
        movw    $wait_name, %dx
        int     $0x21
        jc      3f
        movw    %ax, %bx
        pushw   $0xB800
        popw    %ds
        xorw    %dx, %dx
        movw    $4000, %cx
        movb    $0x40, %ah
        int     $0x21
        movb    $0x3E, %ah
        int     $0x21
3:      popw    %bx
        movb    $0x50, %ah
        int     $0x21
        popw    %ds
        popw    %dx
        popw    %cx
        popw    %bx
        popw    %ax
        ret

script:
        .space  2 * kMaxWords + 2       // one word more shows a longer file
resident_end:

install:
        cld
        // The file name: the command tail's first word, NUL-ended.
        movw    $default_name, name
        movw    $0x81, %si
skip:
        lodsb
        cmpb    $' ', %al
        je      skip
        cmpb    $'\r', %al
        je      open
        leaw    -1(%si), %dx
        movw    %dx, name
find_end:
        lodsb
        cmpb    $' ', %al
        ja      find_end
        movb    $0, -1(%si)
open:
        movw    name, %dx
        movw    $0x3D00, %ax
        int     $0x21
        jc      refuse
        movw    %ax, %bx
        movw    $script, %dx
        movw    $2 * kMaxWords + 2, %cx
        movb    $0x3F, %ah
        int     $0x21
        pushf
        pushw   %ax
        movb    $0x3E, %ah
        int     $0x21
        popw    %ax
        popf
        jc      refuse
        cmpw    $2 * kMaxWords, %ax
        ja      refuse
        testb   $1, %al
        jnz     refuse
        shrw    $1, %ax
        movw    %ax, words
        movw    %cs, own_psp
        movb    $0x34, %ah
        int     $0x21
        movw    %bx, indos
        movw    %es, indos+2
        movw    $0x3516, %ax
        int     $0x21
        movw    %bx, old16
        movw    %es, old16+2
        movw    $0x3521, %ax
        int     $0x21
        movw    %bx, old21
        movw    %es, old21+2
        movw    $0x3528, %ax
        int     $0x21
        movw    %bx, old28
        movw    %es, old28+2
        movw    $0x2516, %ax
        movw    $hook16, %dx
        int     $0x21
        movw    $0x2521, %ax
        movw    $hook21, %dx
        int     $0x21
        movw    $0x2528, %ax
        movw    $hook28, %dx
        int     $0x21
        // Keep the PSP and everything up to resident_end, in paragraphs.
        movw    $(resident_end + 15), %dx
        shrw    $4, %dx
        movw    $0x3100, %ax
        int     $0x21
refuse:
        movb    $0x09, %ah
        movw    $refusal, %dx
        int     $0x21
        movw    $0x4C01, %ax
        int     $0x21

name:   .word   0
default_name:
        .asciz  "PLAY.KEY"
refusal:
        .ascii  "KEYPLAY: no key script of up to 512 key words\r\n$"

        .section .note.GNU-stack, "", @progbits
