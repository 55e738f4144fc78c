// Going resident and finding, stopping and removing a resident KEYSPOOL on
// the PC, through DOS (int 21h 25h, 30h, 31h, 34h, 35h, 49h) and the presence
// call on int 16h. A resident copy is the same program: its state and the
// vectors it replaced lie at the same offsets in its segment as in ours.
#include <stddef.h>

#include "platform/dos/spool_layout.h"
#include "platform/resident.h"

// The way into residence: copies CX bytes of slots from SI to DI
// (downwards in memory, over the start-up code) and ends the program
// keeping the paragraphs up to the slots' end. It runs from the program
// segment prefix (kStayAt, in the FCBs, which the resident part takes for
// its stack once it runs), where the copy can not overwrite it, with
// interrupts off until DOS has the call; it holds no address of its own.
asm(".pushsection .text.spool_stay, \"ax\"\n"
    "spool_stay:\n"
    "\trep movsb\n"
    "\tleaw 15(%di), %dx\n"
    "\tshrw $4, %dx\n"
    "\tmovw $0x3100, %ax\n"
    "\tint $0x21\n"
    "spool_stay_end:\n"
    ".popsection");
extern "C" const uint8_t spool_stay[], spool_stay_end[];

// spool_hooks.S marks a Ctrl+Break at this offset of the feeder's state.
static_assert(offsetof(FeederState, break_seen) == 21, "the int 1Bh entry writes break_seen at feeder + 21");

namespace {

const uint16_t kStayAt = 0x5C;

const uint8_t kHookedVectors[5] = {0x16, 0x1B, 0x08, 0x21, 0x28};
char* const kEntries[5] = {spool_int16_entry, spool_int1b_entry, spool_int08_entry, spool_int21_entry,
                           spool_int28_entry};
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

void resident_stop(uint16_t segment) {
  uint8_t stopped = kStoppedByRemoval;
  far_write(segment, &feeder.stopped, &stopped, 1);
}

void resident_remove(uint16_t segment) {
  uint32_t old_vectors[5];
  far_read(segment, spool_old_vectors, old_vectors, sizeof old_vectors);
  for (uint8_t i = 0; i < sizeof kHookedVectors; ++i) set_vector(kHookedVectors[i], old_vectors[i]);
  free_block(segment);
}

namespace {

// Where the slots go in a resident copy (over the start-up code), and how
// many bytes they take with the texts.
uint16_t slots_destination() { return static_cast<uint16_t>((near_address(__resident_end) + 1) & ~1u); }
uint16_t slot_bytes(const SpoolSlots& spool) { return static_cast<uint16_t>(2 * spool.slot_count + spool.text_length); }

// Starts the feeder state on the slots where they lie now, for slots that
// will lie at the destination.
void start_at(const SpoolSlots& spool, uint16_t destination) {
  feeder_state_start(near_address(spool.slot), destination, spool.slot_count, spool.key_count);
}

// The texts moved down to right after the slots, so that one copy takes both.
void join_texts(const SpoolSlots& spool) {
  uint8_t* to = reinterpret_cast<uint8_t*>(const_cast<uint16_t*>(spool.slot + spool.slot_count));
  for (uint16_t i = 0; i < spool.text_length; ++i) to[i] = spool.text[i];
}

}  // namespace

// The copy's memory block, as DOS keeps it in its memory control block
// (the paragraph before the block, its size at offset 3), must hold the
// new slots and texts.
bool resident_replace(uint16_t segment, const SpoolSlots& spool) {
  uint16_t paragraphs;
  far_read(static_cast<uint16_t>(segment - 1), reinterpret_cast<const void*>(3), &paragraphs, 2);
  uint16_t destination = slots_destination();
  if (static_cast<uint32_t>(destination) + slot_bytes(spool) > static_cast<uint32_t>(paragraphs) * 16) return false;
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
  // spool_stay has copied the slots where it says.
  for (uint16_t i = 0; spool_stay + i != spool_stay_end; ++i)
    reinterpret_cast<volatile uint8_t*>(static_cast<uintptr_t>(kStayAt))[i] = spool_stay[i];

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
  asm volatile("cld\n\tjmpw *%%ax" : : "a"(kStayAt), "S"(spool.slot), "D"(destination), "c"(bytes) : "memory");
  __builtin_unreachable();
}
