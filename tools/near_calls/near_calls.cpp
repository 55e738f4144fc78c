#include "tools/near_calls/near_calls.h"

#include <map>
#include <set>
#include <sstream>
#include <vector>

#include "tools/near_calls/assembly_text.h"
#include "tools/near_calls/stack_copies.h"

namespace {

// What one statement of a routine does to the stack and to the flow.
enum class Kind {
  kOther,      // none of the below: falls through
  kStack,      // moves ESP by delta bytes (a push is +size, a pop -size)
  kCall,       // a call: the callee returns to the next statement
  kReturn,     // the routine's return: the depth must be 0
  kJump,       // to a label of the routine
  kBranch,     // to a label of the routine, or on
  kTable,      // through a jump table to its labels
  kTail,       // a jump to another routine, with the frame given back
  kTailBranch, // a conditional jump to another routine, or on
  kAppBegin,   // inline assembly starts: its stack use must balance
  kAppEnd,
};

struct Statement {
  Kind kind = Kind::kOther;
  int line = 0;
  int delta = 0;
  std::vector<std::string> targets;
  bool in_app = false;  // a statement of inline assembly
  RegisterUse use;      // its memory operands and what it does with copies of the stack pointer
};

struct Routine {
  std::string name;
  int line = 0;
  std::vector<Statement> statements;
  std::map<std::string, size_t> labels;
};

struct Failure {
  int line;
  std::string why;
};

bool is_symbol_char(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '.' ||
         c == '$';
}

bool is_symbol(const std::string& s) {
  if (s.empty()) return false;
  for (char c : s)
    if (!is_symbol_char(c)) return false;
  return true;
}

const std::set<std::string> kDirectives = {
    ".file", ".text", ".data", ".bss", ".section", ".pushsection", ".popsection", ".previous", ".type",
    ".size", ".globl", ".local", ".weak", ".hidden", ".comm", ".lcomm", ".align", ".p2align", ".balign",
    ".string", ".ascii", ".asciz", ".byte", ".value", ".word", ".short", ".long", ".zero", ".ident",
    ".code16", ".code16gcc", ".set"};

// Mnemonics that move ESP in ways the tool does not follow, or that call or
// return with a width of their own.
const std::set<std::string> kRefused = {
    "calll", "callw", "retl", "retw", "lcall", "lcalll", "lcallw", "lret", "lretl", "lretw", "ljmp",
    "ljmpl", "ljmpw", "iret", "iretl", "iretw", "enter", "enterl", "enterw", "leave", "leavel", "leavew",
    "pusha", "pushal", "pushaw", "popa", "popal", "popaw", "pushf", "popf"};

// Bytes a push or pop of this mnemonic and operand moves ESP, or 0.
int stack_width(const std::string& mnemonic, const std::string& operand) {
  if (mnemonic == "pushl" || mnemonic == "popl" || mnemonic == "pushfl" || mnemonic == "popfl") return 4;
  if (mnemonic == "pushw" || mnemonic == "popw" || mnemonic == "pushfw" || mnemonic == "popfw") return 2;
  if (mnemonic == "push" || mnemonic == "pop") {
    static const std::set<std::string> wide = {"%eax", "%ebx", "%ecx", "%edx", "%esi", "%edi", "%ebp"};
    static const std::set<std::string> narrow = {"%ax", "%bx", "%cx", "%dx", "%si", "%di", "%bp"};
    if (wide.count(operand)) return 4;
    if (narrow.count(operand)) return 2;
  }
  return 0;
}

bool is_stack_register(const std::string& operand) { return operand == "%esp" || operand == "%sp"; }

class Rewriter {
 public:
  explicit Rewriter(NearCallsResult& out) : out_(out) {}

  void run(const std::string& assembly);

 private:
  void collect(const std::vector<std::string>& lines);
  void statement(const std::string& original, const std::string& body);
  void instruction(const std::string& original, const std::string& mnemonic, const std::string& operands);
  void directive(const std::string& original, const std::string& name, const std::string& arguments);
  void label(const std::string& name);
  void end_routine();
  void analyse(const Routine& routine);
  [[noreturn]] void fail(const std::string& why) const { throw Failure{line_, why}; }
  [[noreturn]] static void fail_at(int line, const std::string& why) { throw Failure{line, why}; }
  void emit(const std::string& s) { text_ << s << "\n"; }

  NearCallsResult& out_;
  std::ostringstream text_;
  std::set<std::string> routines_;
  std::map<std::string, std::vector<std::string>> tables_;
  int line_ = 0;
  bool in_app_ = false;
  bool gcc_mode_ = false;  // .code16gcc in force
  bool in_routine_ = false;
  Routine routine_;
};

// Pass one: the routines (".type name, @function") and the jump tables (a
// label followed by .long entries).
void Rewriter::collect(const std::vector<std::string>& lines) {
  std::string table;
  for (const std::string& raw : lines) {
    std::string s = trim(raw);
    if (starts_with(s, ".type")) {
      std::vector<std::string> args = split_operands(s.substr(5));
      if (args.size() == 2 && args[1] == "@function") routines_.insert(args[0]);
    }
    if (!s.empty() && s.back() == ':' && is_symbol(s.substr(0, s.size() - 1))) {
      table = s.substr(0, s.size() - 1);
      continue;
    }
    if (!table.empty() && starts_with(s, ".long") && s.size() > 5 && (s[5] == ' ' || s[5] == '\t')) {
      tables_[table].push_back(trim(s.substr(5)));
      continue;
    }
    table.clear();
  }
}

void Rewriter::run(const std::string& assembly) {
  std::vector<std::string> lines;
  std::istringstream in(assembly);
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  collect(lines);
  for (const std::string& raw : lines) {
    ++line_;
    std::string s = trim(raw);
    if (s == "#APP") {
      in_app_ = true;
      if (in_routine_) routine_.statements.push_back(Statement{Kind::kAppBegin, line_, 0, {}, false, {}});
      emit(raw);
      continue;
    }
    if (s == "#NO_APP") {
      if (!gcc_mode_) fail("inline assembly ends outside .code16gcc");
      in_app_ = false;
      if (in_routine_) routine_.statements.push_back(Statement{Kind::kAppEnd, line_, 0, {}, false, {}});
      emit(raw);
      continue;
    }
    if (s.empty() || s[0] == '#') {
      emit(raw);
      continue;
    }
    statement(raw, s);
  }
  if (in_app_) fail("inline assembly without its end");
  end_routine();
  out_.text = text_.str();
}

void Rewriter::statement(const std::string& original, const std::string& body) {
  size_t colon = body.find(':');
  if (colon != std::string::npos && is_symbol(body.substr(0, colon))) {
    label(body.substr(0, colon));
    std::string rest = trim(body.substr(colon + 1));
    if (rest.empty()) {
      emit(original);
    } else {
      emit(body.substr(0, colon + 1));
      statement("\t" + rest, rest);
    }
    return;
  }
  size_t space = body.find_first_of(" \t");
  std::string head = body.substr(0, space);
  std::string rest = space == std::string::npos ? "" : trim(body.substr(space));
  if (head[0] == '.')
    directive(original, head, rest);
  else
    instruction(original, head, rest);
}

void Rewriter::label(const std::string& name) {
  if (routines_.count(name) && !in_app_) {
    end_routine();
    in_routine_ = true;
    routine_ = Routine{name, line_, {}, {}};
    return;
  }
  // Labels of inline assembly are its own: its statements are followed in order.
  if (in_routine_ && !in_app_) routine_.labels[name] = routine_.statements.size();
}

void Rewriter::directive(const std::string& original, const std::string& name, const std::string& arguments) {
  if (!kDirectives.count(name)) fail("directive " + name + " is not understood");
  if (name == ".code16gcc") gcc_mode_ = true;
  if (name == ".code16") gcc_mode_ = false;
  if (name == ".size" && in_routine_) {
    std::vector<std::string> args = split_operands(arguments);
    if (!args.empty() && args[0] == routine_.name) end_routine();
  }
  emit(original);
}

void Rewriter::instruction(const std::string& original, const std::string& mnemonic, const std::string& operands) {
  std::vector<std::string> ops = split_operands(operands);
  if (in_app_) {
    // Outside a routine, under .code16, a call's return address is 16-bit
    // as written: a handler's own call of another one.
    bool own_width = !in_routine_ && !gcc_mode_;
    if (((starts_with(mnemonic, "call") || starts_with(mnemonic, "lcall")) && !own_width) ||
        starts_with(mnemonic, "ret") || starts_with(mnemonic, "lret") || (in_routine_ && starts_with(mnemonic, "iret")))
      fail("inline assembly " + mnemonic + ": the width of its return address is not known");
  } else {
    if (kRefused.count(mnemonic)) fail(mnemonic + " is not expected in gcc's code");
    if (!in_routine_) fail(mnemonic + " outside a routine");
    if (!gcc_mode_) fail(mnemonic + " outside .code16gcc");
  }
  if (!in_routine_) {
    emit(original);
    return;
  }

  Statement st;
  st.line = line_;
  st.in_app = in_app_;
  std::string why;
  if (!describe_register_use(mnemonic, ops, st.use, why)) fail(why);
  std::string last = ops.empty() ? "" : ops.back();
  std::string rewritten = original;

  if (int width = stack_width(mnemonic, ops.empty() ? "" : ops[0])) {
    if (ops.size() > 1 || (!ops.empty() && is_stack_register(ops[0])))
      fail(mnemonic + " " + operands + " is not understood");
    st.kind = Kind::kStack;
    st.delta = starts_with(mnemonic, "push") ? width : -width;
  } else if (starts_with(mnemonic, "push") || starts_with(mnemonic, "pop")) {
    fail(mnemonic + " " + operands + ": the width is not known");
  } else if ((mnemonic == "subl" || mnemonic == "addl") && ops.size() == 2 && ops[1] == "%esp") {
    long n = 0;
    if (ops[0].empty() || ops[0][0] != '$' || !parse_number(ops[0].substr(1), n))
      fail(mnemonic + " " + operands + " is not understood");
    st.kind = Kind::kStack;
    st.delta = static_cast<int>(mnemonic == "subl" ? n : -n);
  } else if (mnemonic == "leal" && ops.size() == 2 && ops[1] == "%esp") {
    if (st.use.memory.size() != 1 || st.use.memory[0].base != kEsp || ops[0].find(',') != std::string::npos)
      fail(mnemonic + " " + operands + " is not understood");
    st.kind = Kind::kStack;
    st.delta = static_cast<int>(-st.use.memory[0].displacement);
    st.use.memory.clear();
  } else if (is_stack_register(last) || (starts_with(mnemonic, "xchg") && !ops.empty() && is_stack_register(ops[0]))) {
    fail(mnemonic + " " + operands + " changes the stack pointer in a way not followed");
  } else if (in_app_) {
    // Inline assembly runs in order; only its pushes and pops count.
  } else if (mnemonic == "call") {
    if (ops.size() != 1) fail("call " + operands + " is not understood");
    std::string target = ops[0];
    if (target[0] == '*') {
      static const std::map<std::string, std::string> narrow = {
          {"%eax", "%ax"}, {"%ebx", "%bx"}, {"%ecx", "%cx"}, {"%edx", "%dx"},
          {"%esi", "%si"}, {"%edi", "%di"}, {"%ebp", "%bp"}};
      std::string pointer = target.substr(1);
      if (pointer[0] == '%') {
        auto reg = narrow.find(pointer);
        if (reg == narrow.end()) fail("call through " + pointer + " is not understood");
        pointer = reg->second;
      }
      // A routine's address fits the low word of its 32-bit pointer.
      rewritten = "\tcallw\t*" + pointer;
    } else {
      if (!routines_.count(target)) fail("call of " + target + ", which is not a routine of this file");
      rewritten = "\tcallw\t" + target;
    }
    st.kind = Kind::kCall;
    ++out_.calls;
  } else if (mnemonic == "ret") {
    if (!ops.empty()) fail("ret " + operands + " takes its arguments off its caller's frame");
    rewritten = "\tretw";
    st.kind = Kind::kReturn;
    ++out_.returns;
  } else if (mnemonic[0] == 'j' || starts_with(mnemonic, "loop")) {
    if (ops.size() != 1) fail(mnemonic + " " + operands + " is not understood");
    std::string target = ops[0];
    bool always = mnemonic == "jmp";
    if (target[0] == '*') {
      size_t at = target.find(".L");
      std::string table;
      while (at != std::string::npos && at < target.size() && is_symbol_char(target[at])) table += target[at++];
      auto found = tables_.find(table);
      if (!always || found == tables_.end()) fail(mnemonic + " " + operands + ": its targets are not known");
      st.kind = Kind::kTable;
      st.targets = found->second;
    } else if (routines_.count(target)) {
      st.kind = always ? Kind::kTail : Kind::kTailBranch;
    } else {
      st.kind = always ? Kind::kJump : Kind::kBranch;
      st.targets.push_back(target);
    }
  }
  routine_.statements.push_back(st);
  emit(rewritten);
}

void Rewriter::end_routine() {
  if (!in_routine_) return;
  in_routine_ = false;
  analyse(routine_);
}

// Follows the stack depth (bytes pushed since entry, the return address not
// counted) along every path of the routine. Each statement is reached with
// one depth, or the routine is refused. The copies of the stack pointer
// held in registers (stack_copies.h) are followed along the same paths
// until they no longer change.
void Rewriter::analyse(const Routine& r) {
  const size_t n = r.statements.size();
  const long kUnknown = -1;
  std::vector<long> depth(n, kUnknown);
  std::vector<long> app_entry(n, kUnknown);
  std::vector<StackCopies> copies_at(n);
  std::vector<size_t> work;
  auto reach = [&](size_t at, long d, long app, const StackCopies& copies, int from) {
    if (at >= n) return;  // past the last statement: only after a call that does not return
    if (depth[at] == kUnknown) {
      depth[at] = d;
      app_entry[at] = app;
      copies_at[at] = copies;
      work.push_back(at);
    } else if (depth[at] != d || app_entry[at] != app) {
      fail_at(r.statements[at].line, r.name + ": reached with " + std::to_string(depth[at]) + " and with " +
                                         std::to_string(d) + " bytes on the stack (from line " +
                                         std::to_string(from) + ")");
    } else if (join_stack_copies(copies_at[at], copies)) {
      work.push_back(at);
    }
  };
  auto label_at = [&](const std::string& label, int line) -> size_t {
    auto found = r.labels.find(label);
    if (found == r.labels.end()) fail_at(line, r.name + ": jump to " + label + ", not a label of the routine");
    return found->second;
  };
  reach(0, 0, kUnknown, StackCopies{}, r.line);
  while (!work.empty()) {
    size_t at = work.back();
    work.pop_back();
    const Statement& st = r.statements[at];
    long d = depth[at];
    long app = app_entry[at];
    StackCopies copies = copies_at[at];
    std::string why;
    if (!follow_stack_copies(st.use, d, st.in_app, copies, why)) fail_at(st.line, r.name + " " + why);
    switch (st.kind) {
      case Kind::kStack:
        d += st.delta;
        if (d < 0) fail_at(st.line, r.name + " pops its caller's frame");
        reach(at + 1, d, app, copies, st.line);
        break;
      case Kind::kAppBegin:
        reach(at + 1, d, d, copies, st.line);
        break;
      case Kind::kAppEnd:
        if (d != app) fail_at(st.line, r.name + ": inline assembly leaves the stack moved");
        reach(at + 1, d, kUnknown, copies, st.line);
        break;
      case Kind::kReturn:
        if (d != 0) fail_at(st.line, r.name + " returns with " + std::to_string(d) + " bytes on the stack");
        break;
      case Kind::kTail:
      case Kind::kTailBranch:
        if (d != 0)
          fail_at(st.line, r.name + " jumps to another routine with " + std::to_string(d) + " bytes on the stack");
        if (st.kind == Kind::kTailBranch) reach(at + 1, d, app, copies, st.line);
        break;
      case Kind::kJump:
      case Kind::kTable:
        for (const std::string& t : st.targets) reach(label_at(t, st.line), d, app, copies, st.line);
        break;
      case Kind::kBranch:
        reach(label_at(st.targets[0], st.line), d, app, copies, st.line);
        reach(at + 1, d, app, copies, st.line);
        break;
      case Kind::kOther:
      case Kind::kCall:
        reach(at + 1, d, app, copies, st.line);
        break;
    }
  }
  for (size_t at = 0; at < n; ++at) {
    if (depth[at] == kUnknown)
      fail_at(r.statements[at].line, r.name + ": not reached from the routine's entry, so its stack is not known");
  }
}

}  // namespace

bool rewrite_near_calls(const std::string& assembly, NearCallsResult& out, std::string& error) {
  out = NearCallsResult{};
  try {
    Rewriter rewriter(out);
    rewriter.run(assembly);
  } catch (const Failure& f) {
    error = "line " + std::to_string(f.line) + ": " + f.why;
    out = NearCallsResult{};
    return false;
  }
  return true;
}
