# The cases of the resident-part check: a resident part (after the entry
# at 100h, which jumps to _start) and the transient part beside it (after
# _start, which takes the address of stub), and what the check says.
# Addresses are written as the check writes them: "11Ch (stub+3h)".

# The resident routine stub, in a section the linker script lists; its
# statements follow.
set(stub [[
        .section .text.stub, "ax"
        .globl  stub
stub:   ]])
set(end_of_stub "\n        ret\n")
# A routine and a buffer of the transient part.
set(far_routine [[
        .text
        .globl  far_routine
far_routine:
        ret
        .bss
        .globl  buffer
buffer: .zero   4
]])
# An inline routine as gcc leaves it in each object that uses it.
set(shared_routine [[
        .section .text.shared, "axG", @progbits, shared, comdat
        .globl  shared
shared: ret
]])
# Where a fault names its site and what it reaches.
set(reaches [[the reference at [0-9A-F]+h \(stub\+1h\) reaches [0-9A-F]+h]])

# Every kind of reference, each within the part or to what it may reach:
# calls back and forth, the first resident byte, the last one (one below
# _start, which comes right after the part), the slots from
# __resident_end on.
resident_case(references_within_the_part PASSES "9 references from it checked"
  RESIDENT [[
        .section .text.before, "ax"
before: ret
        .section .text.stub, "ax"
        .globl  stub
stub:   call    before
        call    helper
        calll   helper
        movw    $state, %bx
        movw    $spool_entry, %ax
        movw    $_start-1, %ax
        movw    $__resident_end+6, %si
        ret
        .section .text.helper, "ax"
helper: ret
        .section .data.state, "aw"
state:  .long   helper
]])

resident_case(call_of_a_transient_routine
  FAILS "${reaches} \\(far_routine\\), outside the resident part \\([0-9A-F]+h to [0-9A-F]+h\\)"
  RESIDENT "${stub}call    far_routine${end_of_stub}" TRANSIENT "${far_routine}")

resident_case(long_call_of_a_transient_routine
  FAILS [[the reference at [0-9A-F]+h \(stub\+2h\) reaches [0-9A-F]+h \(far_routine\), outside]]
  RESIDENT "${stub}calll   far_routine${end_of_stub}" TRANSIENT "${far_routine}")

resident_case(address_of_transient_data FAILS "${reaches} \\(buffer\\), outside"
  RESIDENT "${stub}movw    $buffer, %bx${end_of_stub}" TRANSIENT "${far_routine}")

resident_case(resident_pointer_to_a_transient_routine
  FAILS [[the reference at [0-9A-F]+h \(pointer\) reaches [0-9A-F]+h \(far_routine\), outside]]
  RESIDENT "${stub}${end_of_stub}        .section .data.pointer, \"aw\"\npointer: .long  far_routine\n"
  TRANSIENT "${far_routine}")

# The first byte past the part, reached by address and by a jump (only the
# entry's may leave), and the byte below the part.
resident_case(start_reached_from_a_routine FAILS "${reaches} \\(_start\\), outside"
  RESIDENT "${stub}movw    $_start, %ax${end_of_stub}")

resident_case(jump_to_start_from_a_routine FAILS "${reaches} \\(_start\\), outside"
  RESIDENT "${stub}jmp     _start${end_of_stub}")

resident_case(address_below_the_part FAILS [[the reference at [0-9A-F]+h \(stub\+1h\) reaches [0-9A-F]+h, outside]]
  RESIDENT "${stub}movw    $__resident_state-1, %ax${end_of_stub}")

# The resident state below 100h, up to its last byte, is the part's own.
resident_case(address_in_the_resident_state PASSES "3 references from it checked"
  RESIDENT "${stub}movw    $__resident_state, %ax\n        movw    $spool_entry-1, %bx${end_of_stub}")

# An inline routine both parts define: the copy the link keeps decides.
resident_case(shared_inline_routine_kept_from_the_resident_part PASSES "2 references from it checked"
  RESIDENT "${stub}call    shared${end_of_stub}${shared_routine}" TRANSIENT "${shared_routine}")

resident_case(shared_inline_routine_kept_from_the_transient_part TRANSIENT_FIRST
  FAILS "${reaches} \\(shared\\), outside"
  RESIDENT "${stub}call    shared${end_of_stub}${shared_routine}" TRANSIENT "${shared_routine}")

# A section the linker script does not list is placed past the part.
resident_case(unlisted_section_called
  FAILS "section \\.fartext of .*/resident/part\\.o lies at [0-9A-F]+h \\(far_helper\\), outside .* ${reaches} \\(far_helper\\)"
  RESIDENT "${stub}call    far_helper${end_of_stub}        .section .fartext, \"ax\"\nfar_helper:\n        ret\n")

# Only its address is taken, by the transient part: the way an entry
# stub is reached through an interrupt vector.
resident_case(unlisted_section_of_an_entry
  FAILS [[section \.fartext of .*/resident/part\.o lies at [0-9A-F]+h \(stub\), outside the resident part]]
  RESIDENT "        .section .fartext, \"ax\"\n        .globl  stub\nstub:   ret\n")

resident_case(linked_without_relocations NO_RELOCATIONS
  FAILS "holds no relocations: link it with --emit-relocs" RESIDENT "${stub}${end_of_stub}")

resident_case(resident_object_not_in_the_map OBJECT_NAMED resident/part.o
  FAILS [[resident/part\.o is not an object the link map names]] RESIDENT "${stub}${end_of_stub}")
