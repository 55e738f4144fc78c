// stack_copies: the registers of a routine that hold a copy of its stack
// pointer (a frame pointer, the address of a local), followed through each
// instruction so that near_calls checks a read made through such a copy as
// it checks a read made through %esp itself (near_calls.h).
//
// A copy is followed while it is moved between registers, moved by a
// constant and exchanged; a read or address through it must lie in the
// routine's own frame, below its return address. Everything else done with
// a copy is refused: a store or push of it (what comes back from memory is
// not followed), an address through it with a copy or an unknown part
// added, a string instruction through it, any use of it in inline assembly
// (whose loops are not followed). A register that may or may not hold a
// copy where two paths meet holds one whose place is not known. Giving a
// copy to a routine it calls is allowed: that routine reads the object it
// was given the address of.
#ifndef TOOLS_NEAR_CALLS_STACK_COPIES_H
#define TOOLS_NEAR_CALLS_STACK_COPIES_H

#include <array>
#include <string>
#include <vector>

// The general registers by their 32-bit names; each 16- and 8-bit name is
// part of one of them.
enum Register { kEax, kEcx, kEdx, kEbx, kEsi, kEdi, kEbp, kEsp, kNoRegister = -1 };

// disp(base,index,scale), or a symbol or number alone (no registers).
struct MemoryOperand {
  std::string text;
  int base = kNoRegister;
  int index = kNoRegister;
  long scale = 1;
  bool displacement_known = false;  // disp is a number (none counts as 0)
  long displacement = 0;
};

// What an instruction does with the registers that may hold a copy.
enum class CopyEffect {
  kGeneral,  // writes hold a copy whose place is not known if a source holds one, else none
  kCopy,     // dest holds what source holds (movl between 32-bit registers)
  kAddress,  // dest holds the address of memory[0] (leal into a 32-bit register)
  kAdjust,   // dest moves by adjust bytes (add, sub, inc, dec of a constant)
  kSwap,     // dest and source exchange what they hold
  kCall,     // a call: %eax, %ecx and %edx hold what the callee left there
};

struct RegisterUse {
  std::string instruction;             // the mnemonic and operands, for messages
  std::vector<MemoryOperand> memory;   // every memory operand, addressed before the effect
  CopyEffect effect = CopyEffect::kGeneral;
  int dest = kNoRegister;              // kCopy, kAddress, kAdjust, kSwap
  int source = kNoRegister;            // kCopy, kSwap
  long adjust = 0;                     // kAdjust
  std::vector<int> sources;            // kGeneral: registers whose value reaches the written ones
  std::vector<int> writes;             // kGeneral: registers written
  std::vector<int> string_bases;       // registers a string instruction or xlat addresses through
  bool stores = false;                 // writes the sources to memory (a store, a push)
};

// Describes what mnemonic with its operands (split_operands) does with the
// registers. A write to %esp is left out: near_calls follows those itself.
// Fails, saying why, for a %esp operand whose displacement is not a number.
bool describe_register_use(const std::string& mnemonic, const std::vector<std::string>& operands,
                           RegisterUse& use, std::string& why);

// What one register holds: no copy of the stack pointer, a copy at a known
// place, or a copy whose place is not known.
struct StackCopy {
  enum State : unsigned char { kNone, kAt, kUnknown };
  State state = kNone;
  long position = 0;  // kAt: the address, in bytes from the return address (negative below it)
  bool operator==(const StackCopy& other) const {
    return state == other.state && (state != kAt || position == other.position);
  }
};

// The copies held by %eax to %ebp; %esp holds the stack pointer itself.
using StackCopies = std::array<StackCopy, kEsp>;

// Follows use with depth bytes on the routine's stack (the return address
// not counted), inside inline assembly or not: checks each memory operand,
// store and copy against copies, then updates copies. Fails with why, a
// sentence to follow the routine's name, for a read or address of the
// caller's frame or a use of a copy that is not followed; copies is then
// partly updated.
bool follow_stack_copies(const RegisterUse& use, long depth, bool in_inline_assembly, StackCopies& copies,
                         std::string& why);

// Joins what another path brings to a statement into what into holds:
// a register that differs holds a copy whose place is not known. True when
// into changed.
bool join_stack_copies(StackCopies& into, const StackCopies& other);

#endif
