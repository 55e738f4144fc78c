/* Layout of KEYSPOOL.COM: a jump to the start-up code at 100h, then the
   resident part (the entry stubs, the feeder and what they call, with their
   data), then everything the program needs only until it goes resident.
   The slots of the macro are copied to __resident_end, over the start-up
   code, and DOS keeps the program segment up to their end. The resident
   objects are compiled without link-time optimisation into obj/resident/,
   which is how this script finds them. */
OUTPUT_FORMAT(elf32-i386)
ENTRY(_start)

SECTIONS
{
  . = 0x100;
  .resident : {
    KEEP(*(.text.spool_entry))
    */resident/*(.text .text.* .rodata .rodata.* .data .data.* .bss .bss.* COMMON)
    . = ALIGN(2);
  }
  __resident_end = .;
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

  __stack_reserve = 0x800;
  __stack_floor = _end + __stack_reserve;

  /DISCARD/ : {
    *(.eh_frame .eh_frame_hdr .comment .note .note.*)
  }
}

ASSERT(__init_end == __init_start, "static constructors found: the start-up code does not run them")
