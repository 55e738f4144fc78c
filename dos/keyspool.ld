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
  /* The resident part's zero-initialised data (the feeder state, the
     vectors it replaced, the caller's stack pointer) lies at the top of the program segment
     prefix: under it, down to 50h, where the block KEYSPOOL keeps starts
     (dos/resident.cpp), the stack of the entry stubs. KEYSPOOL
     clears it before it hooks a vector (until then it holds the command
     tail). */
  __resident_block = 0x50;
  __resident_state = 0x100 - __resident_state_bytes;
  .resident_state __resident_state (NOLOAD) : {
    */resident/*(.bss .bss.* COMMON)
  }
  __resident_state_bytes = 0x40;
  . = 0x100;
  .resident : {
    KEEP(*(.text.spool_entry))
    */resident/*(.text .text.* .rodata .rodata.* .data .data.*)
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

ASSERT(SIZEOF(.resident_state) <= __resident_state_bytes, "the resident state outgrows its room in the program segment prefix")
ASSERT(__resident_block == 5 * 16, "the resident block starts at paragraph kBlockStart (dos/resident.cpp)")
PROVIDE(spool_stay = 0);
PROVIDE(spool_stay_end = 0);
ASSERT(spool_stay_end - spool_stay <= 96, "spool_stay outgrows the room of its copy (kStayBytes)")
ASSERT(__init_end == __init_start, "static constructors found: the start-up code does not run them")
