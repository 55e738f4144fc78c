// Going resident and finding, stopping and removing a resident KEYSPOOL on
// the PC, through DOS (int 21h 25h, 30h, 31h, 34h, 35h, 48h, 49h, 4Ah,
// 4Ch) and the presence call on int 16h. A resident copy is the same
// program: its state and the vectors it replaced lie at the same offsets
// in its segment as in ours.
#include <stddef.h>

#include "dos/spool_layout.h"
#include "keyspool/feeder.h"
#include "platform/resident.h"

// The way into residence, run from a copy right after the slots' room,
// above all that it writes, with interrupts off until DOS has a call; it
// holds no address of its own. It copies CX bytes of slots from SI to DI (downwards in memory,
// over the start-up code), lets the feeder take the screen (the presence
// call), and then keeps the resident part in a block of its own from
// paragraph kBlockStart of the program segment prefix on: the prefix
// shrinks to its first kBlockStart - 1 paragraphs (the fields DOS reads
// when the program ends), the block right after it is allocated, made its
// own owner and given the program's name, and the program ends, which
// frees the prefix. Where DOS does not give that block, the program keeps
// its memory from the prefix on, up to the slots' end, as a program that
// stays resident does.
asm(".pushsection .text.spool_stay, \"ax\"\n"
    "\t.globl spool_stay, spool_stay_end\n"
    "spool_stay:\n"
    "\trep movsb\n"
    "\tmovw $0x4B53, %ax\n"
    "\tmovw $0x5350, %bx\n"
    "\tint $0x16\n"
    "\tleaw 15(%di), %dx\n"
    "\tshrw $4, %dx\n"                   // DX: paragraphs from the prefix to the slots' end
    "\tmovw $4, %bx\n"
    "\tmovb $0x4A, %ah\n"
    "\tint $0x21\n"                      // ES = CS, the prefix
    "\tjc 2f\n"
    "\tmovw %dx, %bx\n"
    "\tsubw $5, %bx\n"
    "\tmovb $0x48, %ah\n"
    "\tint $0x21\n"
    "\tjc 1f\n"
    "\tmovw %cs, %bx\n"
    "\taddw $5, %bx\n"
    "\tcmpw %bx, %ax\n"
    "\tjne 3f\n"
    "\tdecw %bx\n"
    "\tmovw %bx, %es\n"
    "\tmovw %ax, %es:1\n"                // the block owns itself
    "\tmovw %cs, %ax\n"
    "\tdecw %ax\n"
    "\tmovw %ax, %ds\n"
    "\tmovw $8, %si\n"
    "\tmovw %si, %di\n"
    "\tmovw %si, %cx\n"
    "\trep movsb\n"                      // and the program's name, from its memory control block
    "\tmovw $0x4C00, %ax\n"
    "\tint $0x21\n"
    "3:\tmovw %ax, %es\n"
    "\tmovb $0x49, %ah\n"
    "\tint $0x21\n"
    "\tpushw %cs\n"
    "\tpopw %es\n"
    "1:\tmovw %dx, %bx\n"
    "\tmovb $0x4A, %ah\n"
    "\tint $0x21\n"
    "2:\tmovw $0x3100, %ax\n"
    "\tint $0x21\n"
    "spool_stay_end:\n"
    ".popsection");
extern "C" const uint8_t spool_stay[], spool_stay_end[];

// spool_hooks.S marks a Ctrl+Break at this offset of the feeder's state.
static_assert(offsetof(FeederState, break_seen) == 27, "the int 1Bh entry writes break_seen at feeder + 27");

namespace {

// The paragraph of the program segment prefix where the resident block
// starts (keyspool.ld: the resident state and the entry stubs' stack from
// there to 100h).
const uint16_t kBlockStart = 5;
// Room for spool_stay's copy (keyspool.ld checks its size).
const uint16_t kStayBytes = 96;

const uint8_t kHookedVectors[4] = {0x16, 0x1B, 0x08, 0x21};
char* const kEntries[4] = {spool_int16_entry, spool_int1b_entry, spool_int08_entry, spool_int21_entry};
const uint16_t kPresenceCall = 0x4B53;
const uint16_t kPresenceCheck = 0x5350;
const uint16_t kPresenceAnswer = 0x6B73;
const uint16_t kEnvironmentSegment = 0x2C;  // PSP:2Ch

uint16_t near_address(const void* p) { return static_cast<uint16_t>(reinterpret_cast<uintptr_t>(p)); }

void far_read(uint16_t segment, const void* at, void* out, uint16_t count) {
  uint16_t from = near_address(at);
  asm volatile("pushw %%ds\n\tmovw %3, %%ds\n\trep movsb\n\tpopw %%ds"
               : "+S"(from), "+D"(out), "+c"(count)
               : "r"(segment)
               : "memory");
}

// The word at that offset of the segment (a register's worth: no buffer).
uint16_t far_word(uint16_t segment, uint16_t at) {
  uint16_t word;
  asm volatile("pushw %%es\n\tmovw %2, %%es\n\tmovw %%es:(%1), %0\n\tpopw %%es"
               : "=r"(word)
               : "b"(at), "r"(segment)
               : "memory");
  return word;
}

void far_write(uint16_t segment, const void* at, const void* in, uint16_t count) {
  uint16_t to = near_address(at);
  asm volatile("pushw %%es\n\tmovw %3, %%es\n\trep movsb\n\tpopw %%es"
               : "+S"(in), "+D"(to), "+c"(count)
               : "r"(segment)
               : "memory");
}

uint32_t get_vector(uint8_t number) {
  uint16_t segment;
  uint16_t offset;
  asm volatile("pushw %%es\n\tint $0x21\n\tmovw %%es, %%dx\n\tpopw %%es"
               : "=d"(segment), "=b"(offset)
               : "a"(static_cast<uint16_t>(0x3500 | number))
               : "memory", "cc");
  return static_cast<uint32_t>(segment) << 16 | offset;
}

void set_vector(uint8_t number, uint32_t vector) {
  asm volatile("pushw %%ds\n\tmovw %%bx, %%ds\n\tint $0x21\n\tpopw %%ds"
               :
               : "a"(static_cast<uint16_t>(0x2500 | number)), "b"(static_cast<uint16_t>(vector >> 16)),
                 "d"(static_cast<uint16_t>(vector))
               : "memory", "cc");
}

void free_block(uint16_t segment) {
  uint16_t ax = 0x4900;
  asm volatile("pushw %%es\n\tmovw %%bx, %%es\n\tint $0x21\n\tpopw %%es"
               : "+a"(ax)
               : "b"(segment)
               : "memory", "cc");
}

uint16_t own_segment() {
  uint16_t segment;
  asm("movw %%cs, %0" : "=r"(segment));
  return segment;
}

// A word of the program segment prefix (the program's own segment).
volatile uint16_t& psp_word(uint16_t offset) {
  uint16_t* p;
  asm("" : "=r"(p) : "0"(static_cast<uintptr_t>(offset)));
  return *p;
}

}  // namespace

uint16_t resident_segment() {
  uint16_t ax = kPresenceCall;
  uint16_t bx = kPresenceCheck;
  uint16_t dx = 0;
  asm volatile("int $0x16" : "+a"(ax), "+b"(bx), "+d"(dx) : : "memory", "cc");
  return ax == kPresenceAnswer && dx == near_address(&feeder) ? bx : 0;
}

// The presence call again: the copy's entry takes the screen as it is.
void resident_watch(uint16_t) { resident_segment(); }

// The word written whole, with interrupts off, as the copy's tick reads it.
void resident_hold(uint16_t segment) {
  static const uint16_t nothing = kShownNothingYet;  // near calls follow no pointer into a frame
  asm volatile("cli" ::: "memory");
  far_write(segment, &feeder.shown, &nothing, 2);
  asm volatile("sti" ::: "memory");
}

void resident_state(uint16_t segment, FeederState& state) { far_read(segment, &feeder, &state, sizeof state); }

void resident_read(uint16_t segment, uint16_t at, uint8_t* out, uint16_t count) {
  far_read(segment, reinterpret_cast<const void*>(static_cast<uintptr_t>(at)), out, count);
}

bool resident_hooks_ours(uint16_t segment) {
  for (uint8_t i = 0; i < sizeof kHookedVectors; ++i)
    if (get_vector(kHookedVectors[i]) != (static_cast<uint32_t>(segment) << 16 | near_address(kEntries[i])))
      return false;
  return true;
}

// The removal's bit set in the copy's state in place (so that it hands out
// nothing from that instruction on; a reason it stopped for already stays
// first), then the presence call, on which the copy takes its last key
// back (feeder_watch_wait).
void resident_stop(uint16_t segment) {
  asm volatile("pushw %%es\n\tmovw %1, %%es\n\torb %2, %%es:(%0)\n\tpopw %%es"
               :
               : "b"(&feeder.stopped), "r"(segment), "i"(kStoppedByRemoval)
               : "memory", "cc");
  resident_watch(segment);
}

// The copy's memory block: its own from kBlockStart on when its memory
// control block says the block owns itself, else the one that starts with
// the copy's program segment prefix.
static uint16_t resident_block(uint16_t segment) {
  uint16_t block = static_cast<uint16_t>(segment + kBlockStart);
  return far_word(static_cast<uint16_t>(block - 1), 1) == block ? block : segment;
}

// Stopped first, so that no key goes out between the take-back and the
// vectors put back.
void resident_remove(uint16_t segment) {
  resident_stop(segment);
  // Static: near calls follow no pointer into a frame (tools/near_calls).
  static uint32_t old_vectors[sizeof kHookedVectors];
  far_read(segment, spool_old_vectors, old_vectors, sizeof old_vectors);
  for (uint8_t i = 0; i < sizeof kHookedVectors; ++i) set_vector(kHookedVectors[i], old_vectors[i]);
  free_block(resident_block(segment));
}

namespace {

// Where the slots go in a resident copy (over the start-up code), and how
// many bytes they take with the texts.
uint16_t slots_destination() { return static_cast<uint16_t>((near_address(__resident_end) + 1) & ~1u); }
uint16_t slot_bytes(const SpoolSlots& spool) { return static_cast<uint16_t>(2 * spool.slot_count + spool.text_length); }

// Starts the feeder state on the slots where they lie now, for slots that
// will lie at the destination.
void start_at(const SpoolSlots& spool, uint16_t destination) {
  feeder_state_start(near_address(spool.slot), destination, spool.slot_count,
                     static_cast<uint16_t>(spool.key_count - spool.timeout_keys), spool_flow_slots(spool));
}

// The texts moved down to right after the slots, so that one copy takes both.
void join_texts(const SpoolSlots& spool) {
  uint8_t* to = reinterpret_cast<uint8_t*>(const_cast<uint16_t*>(spool.slot + spool.slot_count));
  for (uint16_t i = 0; i < spool.text_length; ++i) to[i] = spool.text[i];
}

}  // namespace

// The copy's memory block (its size, in paragraphs, at offset 3 of its
// memory control block, the paragraph before it) must hold the new slots
// and texts.
bool resident_replace(uint16_t segment, const SpoolSlots& spool) {
  uint16_t block = resident_block(segment);
  uint16_t paragraphs = far_word(static_cast<uint16_t>(block - 1), 3);
  uint16_t destination = slots_destination();
  if (static_cast<uint32_t>(destination) + slot_bytes(spool) > (static_cast<uint32_t>(block - segment) + paragraphs) * 16)
    return false;
  join_texts(spool);
  far_write(segment, reinterpret_cast<const void*>(destination), spool.slot, slot_bytes(spool));
  // This copy's own state, never hooked, is made for the resident one.
  start_at(spool, destination);
  asm volatile("cli" ::: "memory");
  far_write(segment, &feeder, &feeder, sizeof feeder);
  asm volatile("sti" ::: "memory");
  return true;
}

void stay_resident(const SpoolSlots& spool) {
  uint16_t destination = slots_destination();
  // The hooks go in while the feeder state is still all zero: no slots, so
  // no key goes out until the state is started, with interrupts off, and
  // spool_stay has copied the slots where it says. The state lies in the
  // program segment prefix, over the command tail, read by now.
  for (uint8_t* p = reinterpret_cast<uint8_t*>(__resident_state); p != reinterpret_cast<uint8_t*>(0x100); ++p) *p = 0;
  spool_core_free = 1;

  uint16_t segment;
  uint16_t offset;
  asm volatile("pushw %%es\n\tmovb $0x34, %%ah\n\tint $0x21\n\tmovw %%es, %%dx\n\tpopw %%es"
               : "=d"(segment), "=b"(offset)
               :
               : "ax", "memory", "cc");
  indos_address = static_cast<uint32_t>(segment) << 16 | offset;
  // DOS 3.1 and later keep the critical-error flag before InDOS, DOS 2
  // and 3.0 after it.
  uint16_t version = 0x3000;
  asm volatile("int $0x21" : "+a"(version) : : "bx", "cx", "memory", "cc");
  uint16_t major_minor = static_cast<uint16_t>(version << 8 | version >> 8);
  uint16_t flag = static_cast<uint16_t>(major_minor >= 0x030A ? offset - 1 : offset + 1);
  critical_error_address = static_cast<uint32_t>(segment) << 16 | flag;

  uint16_t self = own_segment();
  for (uint8_t i = 0; i < sizeof kHookedVectors; ++i) {
    spool_old_vectors[i] = get_vector(kHookedVectors[i]);
    set_vector(kHookedVectors[i], static_cast<uint32_t>(self) << 16 | near_address(kEntries[i]));
  }

  uint16_t environment = psp_word(kEnvironmentSegment);
  if (environment != 0) {
    free_block(environment);
    psp_word(kEnvironmentSegment) = 0;
  }

  join_texts(spool);
  uint16_t bytes = slot_bytes(spool);
  asm volatile("cli" ::: "memory");
  start_at(spool, destination);
  // spool_stay runs from a copy right after the slots' room: the slots go
  // down from there, and the stack lies far above (the program keeps its
  // stack reserve past the end of its data). No pointer into the stack
  // passes through the program's code, whose calls and returns
  // tools/near_calls makes 16-bit.
  uint8_t* stay = reinterpret_cast<uint8_t*>(const_cast<SpoolSlots*>(&spool + 1));
  for (uint16_t i = 0; i < kStayBytes; ++i) stay[i] = spool_stay[i];
  asm volatile("cld\n\tjmpw *%%ax" : : "a"(stay), "S"(spool.slot), "D"(destination), "c"(bytes) : "memory");
  __builtin_unreachable();
}
