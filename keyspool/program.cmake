# KEYSPOOL, the spooler: its core sources (the resident feeder apart), its
# texts, its budgets, and KEYSPOOL.COM.

# The portable core it is built from: what reads the macro and goes
# resident, and the feeder that stays resident.
set(KEYSPOOL_CORE_SOURCES
  ${SHARED_CORE_SOURCES}
  macro/macro_text.cpp
  services/playable_name.cpp
  services/file_probe.cpp
  macro/spool_macro.cpp
  keyboard/us_scan_codes.cpp
  keyspool/feeder_slots.cpp
  keyspool/feeder_start.cpp
  keyspool/keyspool_main.cpp)
set(KEYSPOOL_RESIDENT_SOURCES
  keyspool/feeder.cpp
  keyspool/screen_text.cpp)

# Its texts: the usage, shown without a key wait, and its messages, packed
# as one stream into generated/keyspool_texts.h.
pack_help_pages(keyspool_texts
  PAIRS kKeyspoolTextPairs STREAM kKeyspoolTextStream
  PAGE kKeyspoolUsagePage keyspool/usage_page.txt
  TEXTS keyspool/texts.txt)

# The DOS program (the rules are dos/CMakeLists.txt's; the fuzz
# project takes only the texts). What stays resident is laid out first
# (keyspool.ld): the entry stubs, the feeder and what it calls, kept in a
# block of its own from paragraph 5 of the program segment prefix with the
# resident state and the stubs' stack, which must stay within the
# resident budget below with the paragraph rounding (1,280 bytes at most
# as shipped; the benches hold the resident block to the figure of the
# build they test), the slots of the macro (2 bytes a key and a pause, 4
# and its text a wait) coming on top. The resident C++
# makes its calls near (tools/near_calls: compiled on its own) and the
# stubs call it so; the rest of the program makes them near too, from the
# whole-program assembly, as the other programs do (its buffers static
# where a callee would be handed its caller's frame). The transient part's
# own flags (TRANSIENT_FLAGS) were chosen by a search over the flags that
# change code size, one at a time and kept where they saved bytes, then
# each dropped and the rest tried again (6,663 -> 6,495 bytes); in the
# resident part they cost bytes, so it keeps its own. All of it is compiled with -mregparm=3
# (arguments in EAX, EDX, ECX), which the host build does not take. The
# resident objects keep no register for their callers (run_core saves them
# all: 40 bytes less) and test conditions with jumps (12 bytes less). They
# take ES as their own (no routine restores it: 8 bytes less), which holds
# while gcc makes no string instruction there: a block copy or fill would
# be a call of memcpy or memset, which the resident part does not hold
# (the link or the resident check fails). Without -ftree-sink, feed()
# stores the new tail from AX, whose moves to memory are a byte shorter
# (2 bytes less); without -fif-conversion, 2 bytes less again (the one
# flag of a search over the size flags that saved bytes there).
set(KEYSPOOL_RESIDENT_BUDGET 1183)
set(KEYSPOOL_RESIDENT_GCC_CALLS_BUDGET 1235)
if(COMMAND dos_program)
  # The resident C++ (KEYSPOOL_RESIDENT_SOURCES and the PC accessors it
  # uses) is one translation unit, spool_resident.cpp; interrupts.cpp stays
  # resident in it, with the feeder. It has its own BIOS data area
  # accessors (through FS), so the program keeps bda.cpp's.
  set(keyspool_platform ${DOS_PLATFORM_SOURCES})
  list(REMOVE_ITEM keyspool_platform ${DOS_PLATFORM_DIR}/interrupts.cpp)
  dos_program(KEYSPOOL GROUP dos_programs BUDGET 6495 NEAR_CALLS GCC_CALLS_BUDGET 6751
    RESIDENT_BUDGET ${KEYSPOOL_RESIDENT_BUDGET} RESIDENT_GCC_CALLS_BUDGET ${KEYSPOOL_RESIDENT_GCC_CALLS_BUDGET}
    PAGES keyspool_texts
    FLAGS -mregparm=3
    TRANSIENT_FLAGS -fcall-used-esi -fno-if-conversion -fno-tree-ccp -fno-tree-copy-prop -fno-tree-forwprop
                    -fno-code-hoisting -fno-shrink-wrap -fno-guess-branch-probability -fno-tree-dominator-opts
                    -fno-expensive-optimizations --param=logical-op-non-short-circuit=0
    RESIDENT_FLAGS -fcall-used-ebx -fcall-used-esi -fcall-used-edi --param=logical-op-non-short-circuit=0
                   -mstringop-strategy=libcall -fno-tree-sink -fno-if-conversion
    LINKER_SCRIPT ${DOS_PLATFORM_DIR}/keyspool.ld
    RESIDENT ${DOS_PLATFORM_DIR}/spool_hooks.S ${DOS_PLATFORM_DIR}/spool_resident.cpp
    SOURCES ${DOS_PLATFORM_DIR}/keyspool_entry.cpp ${DOS_PLATFORM_DIR}/resident.cpp
            ${DOS_PLATFORM_DIR}/resident_memory.cpp
            ${KEYSPOOL_CORE_SOURCES} ${keyspool_platform})
endif()
