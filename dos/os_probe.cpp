// Find-first, the transfer area and the critical-error vector, int 21h.
#include "platform/os_probe.h"

// DOS calls the handler with its own DS, so the flag is reached through CS,
// which is this program's segment. AL = 0 answers "ignore".
asm(".pushsection .text.critical_error_entry, \"ax\"\n"
    ".code16\n"
    "critical_error_entry:\n"
    "  sti\n"
    "  movb $1, %cs:critical_error_flag\n"
    "  movb $0, %al\n"
    "  iret\n"
    ".code16gcc\n"
    ".popsection\n");

// The write's handler calls the kept one as DOS would (flags, far call),
// which shows DOS's prompt and returns the user's answer in AL. Retry (1)
// goes back; any other answer sets the flag and becomes fail (3) when AH
// (the answers DOS allows, kept across the call) has bit 3, else ignore.
asm(".pushsection .text.write_error_entry, \"ax\"\n"
    ".code16\n"
    "write_error_entry:\n"
    "  pushw %ax\n"
    "  pushfw\n"
    "  lcallw *%cs:kept_vector\n"
    "  cmpb $1, %al\n"
    "  popw %ax\n"
    "  movb $1, %al\n"
    "  je 1f\n"
    "  movb $1, %cs:write_error_flag\n"
    "  movb $0, %al\n"
    "  testb $8, %ah\n"
    "  jz 1f\n"
    "  movb $3, %al\n"
    "1:\n"
    "  iret\n"
    ".code16gcc\n"
    ".popsection\n");

extern "C" void critical_error_entry();
extern "C" void write_error_entry();

// The earlier vector, offset then segment: the form LDS loads back. Named
// in the write's handler, which calls through it.
extern "C" {
uint16_t kept_vector[2];
}

// DS:DX is the new vector; in a .COM program DS is already this program's
// segment, the one the handler is in.
static inline __attribute__((always_inline)) void install_handler(void (*entry)()) {
  asm volatile(
      "movw $0x3524, %%ax\n\t"
      "pushw %%es\n\t"
      "int $0x21\n\t"
      "movw %%bx, %0\n\t"
      "movw %%es, %1\n\t"
      "popw %%es\n\t"
      "movw $0x2524, %%ax\n\t"
      "movw %[entry], %%dx\n\t"
      "int $0x21"
      : "=m"(kept_vector[0]), "=m"(kept_vector[1])
      : [entry] "i"(entry)
      : "ax", "bx", "dx", "memory", "cc");
}

void os_install_critical_error_handler() { install_handler(critical_error_entry); }

void os_install_write_error_handler() { install_handler(write_error_entry); }

// DS is switched to the kept segment for the call only.
void os_restore_critical_error_handler() {
  asm volatile(
      "pushw %%ds\n\t"
      "movw $0x2524, %%ax\n\t"
      "ldsw %0, %%dx\n\t"
      "int $0x21\n\t"
      "popw %%ds"
      :
      : "m"(kept_vector)
      : "ax", "dx", "memory", "cc");
}

// As in every wrapper of this folder, the asm loads its 16-bit registers
// itself (see os_files.cpp for why); an address is a 16-bit offset.
void os_set_transfer_area(uint8_t* area) {
  uint16_t ax;
  uint16_t dx;
  asm volatile("movw $0x1A00, %%ax\n\tmovw %w[area], %%dx\n\tint $0x21"
               : "=&a"(ax), "=&d"(dx)
               : [area] "g"(area)
               : "memory", "cc");
}

bool os_find_first(const char* name, uint8_t attribute_mask, uint16_t& error) {
  uint16_t ax;
  uint16_t cx = attribute_mask;
  uint16_t dx;
  bool carry;
  asm volatile("movw $0x4E00, %%ax\n\tmovw %w[cx], %%cx\n\tmovw %w[name], %%dx\n\tint $0x21"
               : "=&a"(ax), "=&c"(cx), "=&d"(dx), "=@ccc"(carry)
               : [cx] "g"(cx), [name] "g"(name)
               : "memory");
  if (carry) error = ax;
  return !carry;
}
