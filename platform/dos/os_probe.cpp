// Find-first, the transfer area and the critical-error vector, int 21h.
#include "services/os_probe.h"

namespace {

const uint8_t kCriticalErrorVector = 0x24;

}  // namespace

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

FarPointer os_get_critical_error_handler() {
  uint16_t ax = 0x3500 | kCriticalErrorVector;
  uint16_t segment;
  uint16_t offset;
  asm volatile(
      "pushw %%es\n\t"
      "int $0x21\n\t"
      "movw %%es, %1\n\t"
      "popw %%es"
      : "+a"(ax), "=r"(segment), "=b"(offset)
      :
      : "memory", "cc");
  return static_cast<FarPointer>(segment) << 16 | offset;
}

// DS:DX is the new vector, so DS is switched for the call only.
void os_set_critical_error_handler(FarPointer handler) {
  uint16_t ax = 0x2500 | kCriticalErrorVector;
  uint16_t segment = static_cast<uint16_t>(handler >> 16);
  uint16_t offset = static_cast<uint16_t>(handler);
  asm volatile(
      "pushw %%ds\n\t"
      "movw %w1, %%ds\n\t"
      "int $0x21\n\t"
      "popw %%ds"
      : "+a"(ax)
      : "r"(segment), "d"(offset)
      : "memory", "cc");
}

FarPointer critical_error_handler() {
  uint16_t segment;
  uint16_t offset;
  asm("movw %%cs, %0\n\tmovw $critical_error_entry, %1" : "=r"(segment), "=r"(offset));
  return static_cast<FarPointer>(segment) << 16 | offset;
}

void os_set_transfer_area(uint8_t* area) {
  uint16_t ax = 0x1A00;
  asm volatile("int $0x21" : "+a"(ax) : "d"(area) : "memory", "cc");
}

bool os_find_first(const char* name, uint8_t attribute_mask, uint16_t& error) {
  uint16_t ax = 0x4E00;
  uint16_t cx = attribute_mask;
  bool carry;
  asm volatile("int $0x21\n\tsetc %1" : "+a"(ax), "=q"(carry) : "c"(cx), "d"(name) : "memory", "cc");
  if (carry) error = ax;
  return !carry;
}
