/*
 * Decides, one instruction at a time, whether a routine reaches its caller's frame through a
 * register that holds a copy of the stack pointer. describe_register_use turns the mnemonic and
 * operand text into a RegisterUse without knowing what the registers hold; follow_stack_copies
 * then checks that description against the copies held so far and updates them. Positions are
 * counted from the return address, so a negative one lies in the routine's own frame and 0 or more
 * is refused. join_stack_copies merges the copies where paths meet. The caller owns the
 * StackCopies and the depth; nothing is kept between calls.
 */
#include "tools/near_calls/stack_copies.h"

#include <cstring>
#include <map>
#include <set>

#include "tools/near_calls/assembly_text.h"

namespace {

struct RegisterName {
  int reg;
  int width;  // bytes: 4 for the whole register
};

const std::map<std::string, RegisterName> kRegisterNames = {
    {"%eax", {kEax, 4}}, {"%ax", {kEax, 2}}, {"%al", {kEax, 1}}, {"%ah", {kEax, 1}}, {"%ecx", {kEcx, 4}},
    {"%cx", {kEcx, 2}},  {"%cl", {kEcx, 1}}, {"%ch", {kEcx, 1}}, {"%edx", {kEdx, 4}}, {"%dx", {kEdx, 2}},
    {"%dl", {kEdx, 1}},  {"%dh", {kEdx, 1}}, {"%ebx", {kEbx, 4}}, {"%bx", {kEbx, 2}}, {"%bl", {kEbx, 1}},
    {"%bh", {kEbx, 1}},  {"%esi", {kEsi, 4}}, {"%si", {kEsi, 2}}, {"%edi", {kEdi, 4}}, {"%di", {kEdi, 2}},
    {"%ebp", {kEbp, 4}}, {"%bp", {kEbp, 2}}, {"%esp", {kEsp, 4}}, {"%sp", {kEsp, 2}}};

// Indexed by Register, so the order must match the enum.
const char* const kNames[] = {"%eax", "%ecx", "%edx", "%ebx", "%esi", "%edi", "%ebp", "%esp"};

// The register an operand names (kNoRegister for anything else: a segment
// register, an immediate, memory), and the bytes of it named.
int register_of(const std::string& operand, int* width = nullptr) {
  auto found = kRegisterNames.find(operand);
  if (found == kRegisterNames.end()) return kNoRegister;
  if (width) *width = found->second.width;
  return found->second.reg;
}

bool is_memory(const std::string& operand) {
  return !operand.empty() && operand[0] != '$' && !(operand[0] == '%' && operand.find(':') == std::string::npos);
}

// For -8(%ebp,%eax,4) this gives displacement -8, base kEbp, index kEax and scale 4. Without
// parentheses the whole text is taken as the displacement, and a symbol there leaves
// displacement_known false.
MemoryOperand memory_operand(const std::string& text) {
  MemoryOperand m;
  m.text = text;
  std::string s = text;
  size_t colon = s.find(':');
  if (colon != std::string::npos && s[0] == '%') s = s.substr(colon + 1);  // a segment override
  size_t open = s.find('(');
  std::string displacement = s.substr(0, open);
  m.displacement_known = parse_number(displacement, m.displacement);
  if (open != std::string::npos) {
    std::vector<std::string> parts = split_operands(s.substr(open + 1, s.find(')') - open - 1));
    if (!parts.empty()) m.base = register_of(parts[0]);
    if (parts.size() > 1) m.index = register_of(parts[1]);
    // A scale that does not parse becomes 0, which is not 1, so follow_stack_copies refuses a copy
    // used as that index.
    if (parts.size() > 2 && !parse_number(parts[2], m.scale)) m.scale = 0;
  }
  return m;
}

// mnemonic is family, or family with a size suffix.
bool is(const std::string& mnemonic, const char* family) {
  size_t n = std::strlen(family);
  if (mnemonic.compare(0, n, family) != 0) return false;
  // One extra letter at most: movsb is in the movs family but movsbl is not, which is how
  // overwrites tells a string move from a sign extension.
  return mnemonic.size() == n || (mnemonic.size() == n + 1 && std::strchr("bwlq", mnemonic[n]));
}

// Mnemonics that write none of their operands.
bool writes_no_operand(const std::string& m) {
  static const std::set<std::string> none = {"nop", "hlt", "cli", "sti", "cld", "std", "clc", "stc", "cmc",
                                             "call", "int", "wait", "fwait", "bt", "btw", "btl"};
  if (none.count(m) || m[0] == 'j' || starts_with(m, "loop") || starts_with(m, "ret") || starts_with(m, "out"))
    return true;
  if (starts_with(m, "test") || starts_with(m, "push")) return true;
  return starts_with(m, "cmp") && !starts_with(m, "cmpxchg") && !is(m, "cmps");
}

// Mnemonics that write their last operand whatever it held.
bool overwrites(const std::string& m) {
  if (is(m, "mov") || is(m, "lea") || is(m, "pop") || is(m, "in")) return true;
  if (is(m, "lds") || is(m, "les") || is(m, "lss") || is(m, "lfs") || is(m, "lgs")) return true;
  return starts_with(m, "movz") || (starts_with(m, "movs") && !is(m, "movs")) || starts_with(m, "set");
}

// Registers an instruction reads or writes without naming them.
std::vector<int> implicit_registers(const std::string& m, size_t operands, bool repeated) {
  // The caller adds these to both sources and writes, so a copy in one of them leaves all of them
  // with an unknown place: with a copy in %eax, mull marks %eax and %edx.
  std::vector<int> regs;
  if (is(m, "mul") || is(m, "div") || is(m, "idiv") || (is(m, "imul") && operands == 1) || m == "cltd" ||
      m == "cwtl" || m == "cbtw" || m == "cwtd" || m == "cdq" || m == "cwde" || m == "cbw" || m == "cwd" ||
      m == "rdtsc")
    regs = {kEax, kEdx};
  if (is(m, "lods")) regs = {kEax, kEsi};
  if (is(m, "stos")) regs = {kEax, kEdi};
  if (is(m, "scas")) regs = {kEax, kEdi};
  if (is(m, "movs") || is(m, "cmps")) regs = {kEsi, kEdi};
  if (is(m, "xlat") || m == "lahf" || m == "sahf") regs = {kEax, kEbx};
  if (m == "cpuid") regs = {kEax, kEcx, kEdx, kEbx};
  if (starts_with(m, "loop") || repeated) regs.push_back(kEcx);
  return regs;
}

void add(std::vector<int>& regs, int reg) {
  if (reg != kNoRegister) regs.push_back(reg);
}

// The writes leave %esp out: near_calls follows the stack pointer itself.
void add_write(std::vector<int>& regs, int reg) {
  // StackCopies has no entry for %esp, so a kEsp in writes would index one past its end.
  if (reg != kEsp) add(regs, reg);
}

std::string position_text(long position) {
  if (position == 0) return "at the return address";
  if (position < 0) return std::to_string(-position) + " bytes below the return address";
  return std::to_string(position) + " bytes above the return address";
}

// "%ebp (a copy of the stack pointer, 4 bytes below the return address)".
std::string copy_text(int reg, const StackCopy& copy) {
  if (reg == kEsp) return "the stack pointer";
  std::string place = copy.state == StackCopy::kAt ? position_text(copy.position) : "its place not known";
  return std::string(kNames[reg]) + " (a copy of the stack pointer, " + place + ")";
}

}  // namespace

// Works from the text alone. The cases are tried in order and the first that fits returns, so the
// exact effects (copy, address, adjust, swap) come before the general one, which only knows that
// some source reaches the written registers.
bool describe_register_use(const std::string& mnemonic, const std::vector<std::string>& operands,
                           RegisterUse& use, std::string& why) {
  use = RegisterUse{};
  std::string m = mnemonic;
  std::vector<std::string> ops = operands;
  bool repeated = false;
  static const std::set<std::string> prefixes = {"rep", "repe", "repz", "repne", "repnz", "lock"};
  if (prefixes.count(m) && !ops.empty()) {
    // The instruction after the prefix, with the first of its operands.
    repeated = m != "lock";
    // With rep and the operands "stosl %eax" and "%es:(%edi)", m becomes stosl and the first
    // operand %eax; a lone "movsl" leaves no operand, so its entry is erased.
    size_t space = ops[0].find_first_of(" \t");
    m = ops[0].substr(0, space);
    ops[0] = space == std::string::npos ? "" : trim(ops[0].substr(space));
    if (ops[0].empty()) ops.erase(ops.begin());
  }
  use.instruction = m;
  for (size_t i = 0; i < ops.size(); ++i) use.instruction += (i ? ", " : " ") + ops[i];

  std::vector<int> registers;  // the register operands, with their widths
  std::vector<int> widths;
  for (const std::string& raw : ops) {
    std::string op = raw[0] == '*' ? raw.substr(1) : raw;
    int width = 0;
    int reg = register_of(op, &width);
    registers.push_back(reg);
    widths.push_back(width);
    if (reg != kNoRegister || !is_memory(op)) continue;
    MemoryOperand memory = memory_operand(op);
    // Only %esp is refused here, as it is known to be the stack pointer; for other bases
    // follow_stack_copies decides once it knows whether they hold a copy.
    if (memory.base == kEsp && !memory.displacement_known) {
      why = "stack operand " + raw + " is not understood";
      return false;
    }
    use.memory.push_back(memory);
  }
  size_t n = ops.size();
  int last = n ? registers[n - 1] : kNoRegister;
  int last_width = n ? widths[n - 1] : 0;
  bool last_full = last_width == 4;

  if (m == "call") {
    use.effect = CopyEffect::kCall;
    return true;
  }
  if (is(m, "xlat")) use.string_bases = {kEbx};
  if (is(m, "lods") || is(m, "movs") || is(m, "cmps")) use.string_bases.push_back(kEsi);
  if (is(m, "stos") || is(m, "scas") || is(m, "movs") || is(m, "cmps")) use.string_bases.push_back(kEdi);
  for (int reg : implicit_registers(m, n, repeated)) {
    add(use.sources, reg);
    add_write(use.writes, reg);
  }
  // A byte of a copy is no copy: only 16- and 32-bit operands pass one on.
  auto add_read = [&](size_t i) {
    if (widths[i] >= 2) add(use.sources, registers[i]);
  };
  // Named operands are only read here; the results of a multiply or divide go to the implicit
  // registers added above. For pushl %ebp, sources holds kEbp and stores is set, so the push is
  // refused if %ebp holds a copy at that point and passes if it does not.
  if (is(m, "mul") || is(m, "div") || is(m, "idiv") || (is(m, "imul") && n == 1) || writes_no_operand(m)) {
    for (size_t i = 0; i < n; ++i) add_read(i);
    use.stores = starts_with(m, "push");
    return true;
  }
  if (n == 0) return true;
  if (last == kEsp) return true;  // a move of the stack pointer: near_calls follows it or refuses it

  bool both_full = n == 2 && widths[0] == 4 && last_full;
  if (is(m, "mov") && both_full && registers[0] != kNoRegister) {
    use.effect = CopyEffect::kCopy;
    use.dest = last;
    use.source = registers[0];
    return true;
  }
  if (is(m, "lea") && last_full && use.memory.size() == 1) {
    use.effect = CopyEffect::kAddress;
    use.dest = last;
    return true;
  }
  long constant = 0;
  // A symbolic constant does not parse and falls through to the general case, where a copy's place
  // becomes unknown. subl $12, %ebx gives adjust -12.
  if ((is(m, "add") || is(m, "sub")) && n == 2 && last_full && ops[0][0] == '$' &&
      parse_number(ops[0].substr(1), constant)) {
    use.effect = CopyEffect::kAdjust;
    use.dest = last;
    use.adjust = is(m, "add") ? constant : -constant;
    return true;
  }
  if ((is(m, "inc") || is(m, "dec")) && n == 1 && last_full) {
    use.effect = CopyEffect::kAdjust;
    use.dest = last;
    use.adjust = is(m, "inc") ? 1 : -1;
    return true;
  }
  if (is(m, "xchg") && both_full && registers[0] != kNoRegister) {
    use.effect = CopyEffect::kSwap;
    use.dest = last;
    use.source = registers[0];
    return true;
  }

  // Everything else: the last operand is written (an exchange writes both)
  // from the other operands and, unless it is overwritten, from what it
  // held. A copy of the stack pointer is a 16-bit offset in a zero high
  // word (the start-up code clears it): overwriting the low word leaves
  // none of it, overwriting a byte leaves the other. xorl %r, %r and
  // subl %r, %r hold no copy whatever r held.
  bool zeroing = (is(m, "xor") || is(m, "sub")) && n == 2 && registers[0] == last && last_full;
  // A byte write such as sete %al or movb $1, %al is not a whole write, so %eax stays among its
  // own sources and a copy there becomes one of unknown place.
  bool whole_write = zeroing || (overwrites(m) && last_width >= 2);
  for (size_t i = 0; i + 1 < n && !zeroing; ++i) add_read(i);
  if (!whole_write) add(use.sources, last);
  if (is(m, "lea")) {
    for (const MemoryOperand& memory : use.memory) {
      add(use.sources, memory.base);
      add(use.sources, memory.index);
    }
  }
  add_write(use.writes, last);
  if (is(m, "xchg") || is(m, "xadd")) add_write(use.writes, registers[0]);
  // The memory test rules out a segment register, which has no Register number either. movl $5,
  // -4(%ebp) sets stores but has no sources, so it is not refused as a store of a copy; %ebp there
  // only addresses.
  use.stores = last == kNoRegister && is_memory(ops[n - 1]);
  return true;
}

// The checks use the registers as they stood before the instruction, because addresses are formed
// before the result is written: movl -4(%ebp), %ebp is checked with the old %ebp. Only then is
// copies changed.
bool follow_stack_copies(const RegisterUse& use, long depth, bool in_inline_assembly, StackCopies& copies,
                         std::string& why) {
  auto held = [&](int reg) {
    if (reg == kEsp) return StackCopy{StackCopy::kAt, -depth};
    return reg == kNoRegister ? StackCopy{} : copies[reg];
  };
  auto held_by_any = [&](const std::vector<int>& regs, int& which) {
    for (int reg : regs)
      if (held(reg).state != StackCopy::kNone) {
        which = reg;
        return true;
      }
    return false;
  };
  std::string where = in_inline_assembly ? "inline assembly " : "";
  int reg = kNoRegister;

  for (const MemoryOperand& m : use.memory) {
    StackCopy base = held(m.base);
    StackCopy index = held(m.index);
    if (base.state == StackCopy::kNone && index.state == StackCopy::kNone) continue;
    int through = base.state != StackCopy::kNone ? m.base : m.index;
    StackCopy copy = held(through);
    // %esp itself stays usable as an address in inline assembly, since its place comes from depth
    // and not from copies.
    if (in_inline_assembly && through != kEsp) {
      why = "uses " + copy_text(through, copy) + " in inline assembly, where copies are not followed: " +
            use.instruction;
      return false;
    }
    bool one = base.state == StackCopy::kNone || index.state == StackCopy::kNone;
    // Two copies added, a copy times a scale, or a copy of unknown place give no position that can
    // be compared with the return address.
    if (!one || copy.state != StackCopy::kAt || (through == m.index && m.scale != 1)) {
      why = "addresses memory through " + copy_text(through, copy) + " in a way not followed: " + m.text;
      return false;
    }
    if (!m.displacement_known) {
      why = "addresses memory through " + copy_text(through, copy) + " with a displacement not understood: " +
            m.text;
      return false;
    }
    // After pushl %ebp and movl %esp, %ebp the depth is 4 and %ebp is at -4. Then -4(%ebp) is at
    // -8 and passes, 4(%ebp) is at 0, the return address, and fails, and 8(%ebp) is at 4, in the
    // caller's frame, and fails.
    long position = copy.position + m.displacement;
    if (position < 0) continue;
    if (through == kEsp) {
      why = "reads its caller's frame: " + std::to_string(m.displacement) + "(%esp) with its own frame " +
            std::to_string(depth) + " bytes";
    } else {
      why = "reads its caller's frame: " + std::to_string(m.displacement) + "(" + kNames[through] + "), " +
            copy_text(through, copy);
    }
    return false;
  }
  for (int base : use.string_bases) {
    // Even a copy at a known place is refused, since a repeated string instruction runs on through
    // memory for a count not known here.
    if (held(base).state != StackCopy::kNone) {
      why = "addresses memory through " + copy_text(base, held(base)) + " in a way not followed: " + where +
            use.instruction;
      return false;
    }
  }
  // The registers whose value the instruction uses, as opposed to those that only address memory.
  // The four exact effects do not fill sources, so theirs are named here.
  std::vector<int> read = use.sources;
  if (use.effect == CopyEffect::kCopy) read = {use.source};
  if (use.effect == CopyEffect::kSwap) read = {use.source, use.dest};
  if (use.effect == CopyEffect::kAdjust) read = {use.dest};
  if (use.effect == CopyEffect::kAddress) read = {use.memory[0].base, use.memory[0].index};
  if (use.stores && held_by_any(read, reg)) {
    why = "stores " + copy_text(reg, held(reg)) + ", which is not followed in memory: " + where + use.instruction;
    return false;
  }
  // leal 4(%esp), %eax can pass the memory check in inline assembly but is refused here, because
  // its result would be a copy.
  if (in_inline_assembly && held_by_any(read, reg)) {
    why = "uses " + copy_text(reg, held(reg)) + " in inline assembly, where copies are not followed: " +
          use.instruction;
    return false;
  }

  // A known place at or above the return address is refused even if nothing is read through it:
  // movl %esp, %ebp with depth 0 gives position 0 and fails. An unknown place is let through,
  // since a later memory access through it is refused above.
  auto form = [&](int dest, StackCopy copy) {
    if (copy.state == StackCopy::kAt && copy.position >= 0) {
      why = "takes the address of its caller's frame: " + copy_text(dest, copy) + " from " + use.instruction;
      return false;
    }
    copies[dest] = copy;
    return true;
  };
  switch (use.effect) {
    case CopyEffect::kCall:
      // gcc's calling convention lets a callee change these three; %ebx, %esi, %edi and %ebp come
      // back as they were, so their copies are kept.
      copies[kEax] = copies[kEcx] = copies[kEdx] = StackCopy{};
      return true;
    case CopyEffect::kCopy:
      return form(use.dest, held(use.source));
    case CopyEffect::kSwap: {
      StackCopy dest = held(use.dest);
      copies[use.dest] = held(use.source);
      copies[use.source] = dest;
      return true;
    }
    case CopyEffect::kAdjust: {
      StackCopy copy = held(use.dest);
      if (copy.state == StackCopy::kAt) copy.position += use.adjust;
      return form(use.dest, copy);
    }
    case CopyEffect::kAddress: {
      // The checks above leave at most one copy, at a known place: the base
      // or the unscaled index; with the other register added its place is
      // not known.
      const MemoryOperand& m = use.memory[0];
      bool base_copy = held(m.base).state != StackCopy::kNone;
      if (!base_copy && held(m.index).state == StackCopy::kNone) return form(use.dest, StackCopy{});
      StackCopy copy = held(base_copy ? m.base : m.index);
      // With depth 16, leal 4(%esp), %eax puts %eax at -16 + 4 = -12.
      copy.position += m.displacement;
      if ((base_copy ? m.index : m.base) != kNoRegister) copy = StackCopy{StackCopy::kUnknown, 0};
      return form(use.dest, copy);
    }
    case CopyEffect::kGeneral: {
      StackCopy result{};
      // andl $-16, %ebp reads its own old value, so a copy there stays a copy but loses its place;
      // movl (%ebx), %ebp has no register among its sources and clears the entry.
      if (held_by_any(read, reg)) result.state = StackCopy::kUnknown;
      for (int w : use.writes) copies[w] = result;
      return true;
    }
  }
  return true;
}

bool join_stack_copies(StackCopies& into, const StackCopies& other) {
  bool changed = false;
  for (size_t r = 0; r < into.size(); ++r) {
    // kUnknown absorbs the rest: -8 on one path and -12, or no copy, on the other give an unknown
    // place. Nothing goes back from it here, so each register can change at most once and repeated
    // joins into the same set settle.
    if (into[r] == other[r] || into[r].state == StackCopy::kUnknown) continue;
    into[r] = StackCopy{StackCopy::kUnknown, 0};
    changed = true;
  }
  return changed;
}
