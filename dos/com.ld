/* Layout of a .COM image: DOS loads the file at offset 100h of the program
   segment and jumps to its first byte. .bss takes no room in the file; the
   start-up code clears it. The link makes an ELF file (ld collects unused
   sections only for ELF output); objcopy turns it into the flat image. */
OUTPUT_FORMAT(elf32-i386)
ENTRY(_start)

SECTIONS
{
  . = 0x100;
  .text : {
    KEEP(*(.text.start))
    *(.text .text.*)
  }
  .rodata : {
    *(.rodata .rodata.*)
  }
  .data : {
    *(.data .data.*)
    __init_start = .;
    *(.init_array .init_array.* .ctors .ctors.*)
    __init_end = .;
  }
  __bss_start = .;
  .bss (NOLOAD) : {
    *(.bss .bss.* COMMON)
  }
  _end = .;

  /* Bytes of stack the programs need above .bss: the deepest call chain
     holds a 257-byte line buffer and a few frames. The start-up code ends
     a program whose SP starts below __stack_floor. */
  __stack_reserve = 0x800;
  __stack_floor = _end + __stack_reserve;

  /DISCARD/ : {
    *(.eh_frame .eh_frame_hdr .comment .note .note.*)
  }
}

/* Nothing runs static constructors: the core must not have any. */
ASSERT(__init_end == __init_start, "static constructors found: the start-up code does not run them")
