// The near-call rewriter of the DOS link: what it rewrites, and every kind
// of routine it must refuse because a 2-byte return address would change
// what the routine reads.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tools/near_calls/near_calls.h"

namespace {

// One routine f and one routine g around the statements of a case.
std::string program(const std::string& body_of_f) {
  // The routine g is a lone ret, there to be called or jumped to, and its return is counted along
  // with those of f. The body goes in unchanged right after the label f, so it must end in a
  // newline or the .size line would run into its last statement. Adding or removing a line before
  // the body means changing kBodyLine too.
  return "\t.code16gcc\n"
         "\t.section\t.text.g,\"ax\",@progbits\n"
         "\t.type\tg, @function\n"
         "g:\n"
         "\tret\n"
         "\t.size\tg, .-g\n"
         "\t.section\t.text.f,\"ax\",@progbits\n"
         "\t.type\tf, @function\n"
         "f:\n" +
         body_of_f + "\t.size\tf, .-f\n";
}

// The body of f starts on this line of program().
const int kBodyLine = 10;

// One body that the rewriter must turn down. The reason is matched as a substring, so it may leave
// out the depth or the routine's name where these do not matter to the case.
struct Refusal {
  // This becomes part of the test's name, so it must be unique in the table and hold only letters,
  // digits and underscores.
  const char* name;
  const char* body;
  const char* reason;  // part of the message
  int line = 0;        // the line the message names, counted from the body's first; 0: not checked
};

// GoogleTest finds this by argument lookup and prints it for a failing case; without it the struct
// would show as raw bytes.
void PrintTo(const Refusal& r, std::ostream* os) {
  *os << r.name << " (reason \"" << r.reason << "\", line " << r.line << ")";
}

class NearCallsRefusal : public testing::TestWithParam<Refusal> {};

// A refusal has three parts: the false result, a message that starts with the line number, and an
// output text left empty, so that a caller cannot go on with a half-rewritten program.
TEST_P(NearCallsRefusal, FailsNamingTheLineAndTheReason) {
  NearCallsResult out;
  std::string error;
  EXPECT_FALSE(rewrite_near_calls(program(GetParam().body), out, error));
  EXPECT_NE(error.find(GetParam().reason), std::string::npos) << error;
  // rfind with position 0 can match only at the very start, so this tests for a prefix.
  EXPECT_EQ(error.rfind("line ", 0), 0u) << error;
  if (GetParam().line) {
    EXPECT_EQ(error.rfind("line " + std::to_string(kBodyLine + GetParam().line - 1) + ": ", 0), 0u) << error;
  }
  EXPECT_TRUE(out.text.empty());
}

// With d bytes pushed or reserved, a routine owns offsets 0 to d - 1 from %esp, and offset d is
// the return address. After one pushl d is 4, so 8(%esp) is refused. Copies of %esp are judged by
// their distance below the return address: one taken after a pushl is 4 below, subl $4 makes it 8
// and incl makes it 7, so 7(%ecx) hits the return address. Where paths disagree about a copy, or a
// register is added to it, its place is unknown and using it as an address is refused.
const Refusal kRefusals[] = {
    {"argument_above_return_address", "\tmovl\t4(%esp), %eax\n\tret\n", "reads its caller's frame: 4(%esp)"},
    {"return_address_itself", "\tmovl\t(%esp), %eax\n\tret\n", "reads its caller's frame: 0(%esp)"},
    {"argument_after_a_push", "\tpushl\t%ebx\n\tmovl\t8(%esp), %eax\n\tpopl\t%ebx\n\tret\n",
     "reads its caller's frame: 8(%esp) with its own frame 4"},
    {"argument_past_locals", "\tsubl\t$8, %esp\n\tmovw\t12(%esp), %ax\n\taddl\t$8, %esp\n\tret\n",
     "reads its caller's frame: 12(%esp)"},
    {"address_of_an_argument", "\tleal\t4(%esp), %eax\n\tret\n", "reads its caller's frame"},
    {"push_of_an_argument", "\tpushl\t4(%esp)\n\tpopl\t%eax\n\tret\n", "reads its caller's frame"},
    {"argument_on_one_path_only",
     "\tpushl\t%ebx\n\ttestb\t%al, %al\n\tje\t.L2\n\tpopl\t%ebx\n\tmovl\t4(%esp), %eax\n\tret\n"
     ".L2:\n\tpopl\t%ebx\n\tret\n",
     "reads its caller's frame"},
    {"return_popping_arguments", "\tret\t$4\n", "takes its arguments off its caller's frame"},
    {"return_with_frame_left", "\tpushl\t%ebx\n\tret\n", "returns with 4 bytes on the stack"},
    {"pop_of_the_return_address", "\tpopl\t%eax\n\tret\n", "pops its caller's frame"},
    {"tail_jump_with_frame_left", "\tpushl\t%ebx\n\tjmp\tg\n", "jumps to another routine with 4 bytes"},
    {"depths_that_differ_at_a_label",
     "\ttestb\t%al, %al\n\tje\t.L2\n\tpushl\t%ebx\n.L2:\n\tpopl\t%ebx\n\tret\n", "reached with"},
    {"call_outside_the_file", "\tcall\tmemcpy\n\tret\n", "memcpy, which is not a routine of this file"},
    {"jump_to_a_label_elsewhere", "\tjmp\t.L9\n", "not a label of the routine"},
    {"indirect_jump_without_table", "\tjmp\t*%eax\n", "its targets are not known"},
    {"stack_pointer_loaded", "\tmovl\t%eax, %esp\n\tret\n", "changes the stack pointer"},
    {"stack_pointer_exchanged", "\txchgl\t%esp, %eax\n\tret\n", "changes the stack pointer"},
    {"frame_pointer_leave", "\tleave\n\tret\n", "leave is not expected"},
    {"explicit_32_bit_call", "\tcalll\tg\n\tret\n", "calll is not expected"},
    {"push_of_unknown_width", "\tpush\t$1\n\tret\n", "the width is not known"},
    {"stack_operand_by_symbol", "\tmovl\tx(%esp), %eax\n\tret\n", "is not understood"},
    {"unknown_directive", "\t.cfi_startproc\n\tret\n", "directive .cfi_startproc is not understood"},
    {"unreachable_statement", "\tret\n\tmovl\t%eax, %ebx\n", "not reached from the routine's entry"},
    {"call_in_inline_assembly", "#APP\n\tcall g\n#NO_APP\n\tret\n", "inline assembly call"},
    {"far_call_in_inline_assembly", "#APP\n\tlcallw *%cs:v\n#NO_APP\n\tret\n", "inline assembly lcallw"},
    {"inline_assembly_unbalanced", "#APP\n\tpushw %es\n#NO_APP\n\tpopw\t%es\n\tret\n",
     "inline assembly leaves the stack moved"},
    {"inline_assembly_leaves_code16", "#APP\n.code16\n#NO_APP\n\tret\n", "ends outside .code16gcc"},
    // Copies of the stack pointer in other registers, and frame pointers.
    {"copy_of_the_stack_pointer_at_entry", "\tmovl\t%esp, %ecx\n\tmovl\t4(%ecx), %eax\n\tret\n",
     "f takes the address of its caller's frame: %ecx (a copy of the stack pointer, at the return address)", 1},
    {"argument_through_a_frame_pointer",
     "\tpushl\t%ebp\n\tmovl\t%esp, %ebp\n\tmovl\t8(%ebp), %eax\n\tpopl\t%ebp\n\tret\n",
     "f reads its caller's frame: 8(%ebp), %ebp (a copy of the stack pointer, 4 bytes below the return address)", 3},
    {"return_address_through_a_frame_pointer",
     "\tpushl\t%ebp\n\tmovl\t%esp, %ebp\n\tmovl\t4(%ebp), %eax\n\tpopl\t%ebp\n\tret\n",
     "f reads its caller's frame: 4(%ebp)", 3},
    {"address_of_an_argument_through_a_frame_pointer",
     "\tpushl\t%ebp\n\tmovl\t%esp, %ebp\n\tleal\t8(%ebp), %eax\n\tpopl\t%ebp\n\tret\n",
     "f reads its caller's frame: 8(%ebp)", 3},
    {"return_address_through_a_copy",
     "\tpushl\t%ebx\n\tmovl\t%esp, %ecx\n\tmovl\t4(%ecx), %eax\n\tpopl\t%ebx\n\tret\n",
     "f reads its caller's frame: 4(%ecx)", 3},
    {"copy_moved_to_another_register",
     "\tpushl\t%ebx\n\tmovl\t%esp, %ecx\n\tmovl\t%ecx, %edx\n\tmovl\t8(%edx), %eax\n\tpopl\t%ebx\n\tret\n",
     "f reads its caller's frame: 8(%edx)", 4},
    {"copy_exchanged",
     "\tpushl\t%ebx\n\tmovl\t%esp, %ecx\n\txchgl\t%ecx, %edx\n\tmovl\t8(%edx), %eax\n\tpopl\t%ebx\n\tret\n",
     "f reads its caller's frame: 8(%edx)", 4},
    {"copy_moved_by_a_constant",
     "\tpushl\t%ebx\n\tmovl\t%esp, %ecx\n\tsubl\t$4, %ecx\n\tincl\t%ecx\n\tmovl\t7(%ecx), %eax\n\tpopl\t%ebx\n\tret\n",
     "f reads its caller's frame: 7(%ecx), %ecx (a copy of the stack pointer, 7 bytes below the return address)", 5},
    {"copy_moved_to_the_return_address",
     "\tpushl\t%ebx\n\tmovl\t%esp, %ecx\n\taddl\t$4, %ecx\n\tpopl\t%ebx\n\tret\n",
     "f takes the address of its caller's frame: %ecx", 3},
    {"copy_from_the_address_of_a_local",
     "\tpushl\t%ebx\n\tleal\t2(%esp), %ecx\n\tmovw\t2(%ecx), %ax\n\tpopl\t%ebx\n\tret\n",
     "f reads its caller's frame: 2(%ecx)", 3},
    {"copy_kept_across_a_call",
     "\tpushl\t%ebx\n\tmovl\t%esp, %ebx\n\tcall\tg\n\tmovl\t4(%ebx), %eax\n\tpopl\t%ebx\n\tret\n",
     "f reads its caller's frame: 4(%ebx)", 4},
    {"copy_on_one_path_only",
     "\tpushl\t%ebx\n\ttestb\t%al, %al\n\tje\t.L2\n\tmovl\t%esp, %ecx\n.L2:\n\tmovl\t(%ecx), %eax\n"
     "\tpopl\t%ebx\n\tret\n",
     "f addresses memory through %ecx (a copy of the stack pointer, its place not known)", 6},
    {"copy_changed_by_a_register",
     "\tpushl\t%ebx\n\tmovl\t%esp, %ecx\n\taddl\t%eax, %ecx\n\tmovl\t(%ecx), %eax\n\tpopl\t%ebx\n\tret\n",
     "its place not known) in a way not followed: (%ecx)", 4},
    {"copy_with_its_low_byte_changed",
     "\tpushl\t%ebx\n\tmovl\t%esp, %ecx\n\tmovb\t%al, %cl\n\tmovl\t(%ecx), %eax\n\tpopl\t%ebx\n\tret\n",
     "its place not known) in a way not followed: (%ecx)", 4},
    {"copy_added_to_a_copy",
     "\tpushl\t%ebx\n\tmovl\t%esp, %ecx\n\tmovl\t%ecx, %edx\n\tmovl\t(%ecx,%edx), %eax\n\tpopl\t%ebx\n\tret\n",
     "in a way not followed: (%ecx,%edx)", 4},
    {"address_of_a_local_with_a_register_added",
     "\tpushl\t%ebx\n\tleal\t(%esp,%eax), %ecx\n\tmovl\t(%ecx), %edx\n\tpopl\t%ebx\n\tret\n",
     "f addresses memory through %ecx (a copy of the stack pointer, its place not known)", 3},
    {"copy_as_a_scaled_index",
     "\tpushl\t%ebx\n\tmovl\t%esp, %ecx\n\tmovl\tx(,%ecx,2), %eax\n\tpopl\t%ebx\n\tret\n",
     "in a way not followed: x(,%ecx,2)", 3},
    {"copy_with_a_symbol_for_displacement",
     "\tpushl\t%ebx\n\tmovl\t%esp, %ecx\n\tmovl\tx(%ecx), %eax\n\tpopl\t%ebx\n\tret\n",
     "with a displacement not understood: x(%ecx)", 3},
    {"copy_stored", "\tpushl\t%ebx\n\tmovl\t%esp, %ecx\n\tmovl\t%ecx, x\n\tpopl\t%ebx\n\tret\n",
     "f stores %ecx (a copy of the stack pointer, 4 bytes below the return address)", 3},
    {"copy_pushed", "\tpushl\t%ebx\n\tmovl\t%esp, %ecx\n\tpushl\t%ecx\n\tpopl\t%ecx\n\tpopl\t%ebx\n\tret\n",
     "f stores %ecx", 3},
    {"low_word_of_the_stack_pointer_stored",
     "\tpushl\t%ebx\n\tmovw\t%sp, %cx\n\tmovw\t%cx, x\n\tpopl\t%ebx\n\tret\n", "f stores %ecx", 3},
    {"copy_read_by_a_string_instruction",
     "\tpushl\t%esi\n\tmovl\t%esp, %esi\n\tlodsb\n\tpopl\t%esi\n\tret\n",
     "f addresses memory through %esi (a copy of the stack pointer, 4 bytes below the return address)", 3},
    {"copy_read_by_a_repeated_move",
     "\tpushl\t%esi\n\tmovl\t%esp, %edi\n\trep movsb\n\tpopl\t%esi\n\tret\n",
     "f addresses memory through %edi", 3},
    {"stack_pointer_copied_in_inline_assembly", "#APP\n\tmovw %sp, %bx\n\tmovw 2(%bx), %ax\n#NO_APP\n\tret\n",
     "f uses the stack pointer in inline assembly", 2},
    {"whole_stack_pointer_copied_in_inline_assembly",
     "\tpushl\t%ebx\n#APP\n\tmovl %esp, %ebx\n#NO_APP\n\tpopl\t%ebx\n\tret\n",
     "f uses the stack pointer in inline assembly", 3},
    {"copy_used_in_inline_assembly",
     "\tpushl\t%ebx\n\tmovl\t%esp, %ebx\n#APP\n\tmovw (%bx), %ax\n#NO_APP\n\tpopl\t%ebx\n\tret\n",
     "f uses %ebx (a copy of the stack pointer, 4 bytes below the return address) in inline assembly", 4},
};

// The last argument names each test after its case instead of its index, so a single case can be
// picked with a filter.
INSTANTIATE_TEST_SUITE_P(Cases, NearCallsRefusal, testing::ValuesIn(kRefusals),
                         [](const testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

// Rewrites a body that must be accepted and returns the whole program, g included. EXPECT is used
// because ASSERT cannot stand in a function that returns a value; after a failure the caller's own
// checks still run on whatever text there is.
std::string rewritten(const std::string& body) {
  NearCallsResult out;
  std::string error;
  EXPECT_TRUE(rewrite_near_calls(program(body), out, error)) << error;
  return out.text;
}

TEST(NearCalls, CallsAndReturnsBecome16Bit) {
  NearCallsResult out;
  std::string error;
  ASSERT_TRUE(rewrite_near_calls(program("\tpushl\t%ebx\n\tcall\tg\n\tpopl\t%ebx\n\tret\n"), out, error)) << error;
  EXPECT_EQ(out.calls, 1u);
  // One return belongs to f and the other to the routine g that program() puts in front of it.
  EXPECT_EQ(out.returns, 2u);
  EXPECT_NE(out.text.find("\n\tcallw\tg\n"), std::string::npos);
  // The newline in the pattern matters: it finds a bare ret but not the retw that replaces it. The
  // tab after call in the next check does the same for callw.
  EXPECT_EQ(out.text.find("\tret\n"), std::string::npos);
  EXPECT_EQ(out.text.find("\tcall\t"), std::string::npos);
  // Everything else is left as gcc wrote it.
  EXPECT_NE(out.text.find("\t.code16gcc\n\t.section\t.text.g,\"ax\",@progbits\n"), std::string::npos);
  // Pushes and pops keep their 32-bit width. Only the return address shrinks to two bytes, which
  // is why offsets inside a routine's own frame stay right and those beyond it do not.
  EXPECT_NE(out.text.find("\tpushl\t%ebx\n\tcallw\tg\n\tpopl\t%ebx\n\tretw\n\t.size\tf, .-f\n"), std::string::npos);
}

// A 16-bit call through a register names the 16-bit register, so %eax becomes %ax. A pointer in
// memory keeps its operand, since the low word of a little-endian value lies at the same address.
TEST(NearCalls, IndirectCallsTakeTheLowWordOfThePointer) {
  std::string text = rewritten("\tcall\t*%eax\n\tcall\t*4(%esi)\n\tret\n");
  EXPECT_NE(text.find("\tcallw\t*%ax\n\tcallw\t*4(%esi)\n"), std::string::npos);
}

// The frame grows to 4 with the push and to 12 with the subl. The leal gives 8 back, so (%esp) is
// then the saved %ebx, and the popl brings the depth to 0 before the ret. There is nothing to
// compare here: the test is that rewritten() meets no refusal.
TEST(NearCalls, OwnFrameMayBeReadAtAnyDepth) {
  rewritten("\tpushl\t%ebx\n\tsubl\t$8, %esp\n\tmovl\t11(%esp), %eax\n\tmovb\t%al, 1(%esp,%ecx)\n"
            "\tleal\t8(%esp), %esp\n\tmovl\t(%esp), %ebx\n\tpopl\t%ebx\n\tret\n");
}

// Both labels in the table are entered with the 4 bytes of the saved %esi on the stack. Each path
// pops them before it leaves f, so the jumps to g and the ret all happen at depth 0. Without the
// .long entries the indirect jump would be refused, as its targets would not be known.
TEST(NearCalls, EveryPathIsFollowed) {
  // A jump table, a conditional tail call and a loop, each reached with its depth.
  std::string text = rewritten(
      "\tpushl\t%esi\n\tjmp\t*.L4(,%eax,4)\n"
      ".L5:\n\tmovl\t(%esp), %eax\n\tpopl\t%esi\n\tjne\tg\n\tret\n"
      ".L6:\n\tdecl\t%ecx\n\tjne\t.L6\n\tpopl\t%esi\n\tjmp\tg\n"
      "\t.section\t.rodata\n.L4:\n\t.long\t.L5\n\t.long\t.L6\n");
  // A tail jump needs no change: it pushes nothing, so the retw of g takes the two-byte return
  // address that the caller of f pushed.
  EXPECT_NE(text.find("\tjne\tg\n\tretw\n"), std::string::npos);
}

TEST(NearCalls, InlineAssemblyIsLeftAsWritten) {
  // Its own labels and jumps are its business; its pushes must balance.
  std::string text = rewritten(
      "\tpushl\t%ebx\n#APP\n# 5 \"x.cpp\" 1\n\tpushw %es\n1:\n\tmovw 2(%esp), %ax\n\tjz 1b\n\tpopw %es\n"
      "# 0 \"\" 2\n#NO_APP\n\tpopl\t%ebx\n\tret\n");
  // With %es pushed as a word on top of the saved %ebx, 2(%esp) is the low word of %ebx, inside
  // the routine's own frame. Reading through %esp like this is accepted, while copying %esp to
  // another register inside inline assembly is refused.
  EXPECT_NE(text.find("\tpushw %es\n1:\n\tmovw 2(%esp), %ax\n\tjz 1b\n"), std::string::npos);
}

// The handler stands in its own section ahead of any routine, and it ends in iret, which takes the
// frame an interrupt pushes. No near call leads to it, so the return address size does not concern
// it.
TEST(NearCalls, InterruptHandlerOutsideRoutinesIsLeftAlone) {
  NearCallsResult out;
  std::string error;
  // The block switches back to .code16gcc before it closes. Assembly that ends in another mode is
  // refused, because the code after it would be assembled with other widths.
  std::string handler =
      "#APP\n\t.pushsection .text.h, \"ax\"\n.code16\nh:\n  movb $0, %al\n  iret\n.code16gcc\n.popsection\n#NO_APP\n";
  ASSERT_TRUE(rewrite_near_calls(handler + program("\tret\n"), out, error)) << error;
  // The handler comes first in the input, so finding it at position 0 of the output shows that it
  // passed through byte for byte.
  EXPECT_EQ(out.text.rfind(handler, 0), 0u);
}

// A routine that copies its stack pointer and reads only its own frame
// through the copy, or whose copy is gone before a read.
struct Acceptance {
  // Used as the test's name, under the same limits as the names of the refusals.
  const char* name;
  const char* body;
};

void PrintTo(const Acceptance& a, std::ostream* os) { *os << a.name; }

class NearCallsAcceptance : public testing::TestWithParam<Acceptance> {};

// The pattern wants the rewritten return directly before the .size line of f, so a body in this
// table must have its ret as the last statement.
TEST_P(NearCallsAcceptance, RewritesTheRoutine) {
  std::string text = rewritten(GetParam().body);
  EXPECT_NE(text.find("\tretw\n\t.size\tf, .-f\n"), std::string::npos) << text;
}

// These mirror the refusals just inside the limit. A copy taken after one pushl may read up to
// offset 3, and moved down by 4 it may read up to 7. Once the register is overwritten, cleared or
// exchanged away it no longer counts as a copy, so 4(%ecx) is an ordinary address. A call ends a
// copy in %ecx, which a called routine may change, but not one in %ebx, which it must preserve.
// Storing one byte of a copy, or comparing %esp, hands on no address.
const Acceptance kAcceptances[] = {
    {"frame_pointer_reads_its_own_frame",
     "\tpushl\t%ebp\n\tmovl\t%esp, %ebp\n\tpushl\t%ebx\n\tmovl\t-4(%ebp), %eax\n\tmovl\t(%ebp), %eax\n"
     "\tmovb\t3(%ebp), %al\n\tleal\t-4(%ebp), %eax\n\tpopl\t%ebx\n\tpopl\t%ebp\n\tret\n"},
    {"copy_reads_the_last_byte_of_its_own_frame",
     "\tpushl\t%ebx\n\tmovl\t%esp, %ecx\n\tmovb\t3(%ecx), %al\n\tpopl\t%ebx\n\tret\n"},
    {"copy_moved_down_by_a_constant",
     "\tpushl\t%ebx\n\tmovl\t%esp, %ecx\n\tsubl\t$4, %ecx\n\tmovb\t7(%ecx), %al\n\tpopl\t%ebx\n\tret\n"},
    {"copy_overwritten_before_use",
     "\tpushl\t%ebx\n\tmovl\t%esp, %ecx\n\tmovl\t$0, %ecx\n\tmovl\t4(%ecx), %eax\n\tpopl\t%ebx\n\tret\n"},
    {"copy_overwritten_by_a_load",
     "\tpushl\t%ebx\n\tmovl\t%esp, %ecx\n\tmovl\t(%ecx), %ecx\n\tmovl\t4(%ecx), %eax\n\tpopl\t%ebx\n\tret\n"},
    {"copy_cleared", "\tpushl\t%ebx\n\tmovl\t%esp, %ecx\n\txorl\t%ecx, %ecx\n\tmovl\t4(%ecx), %eax\n"
                     "\tpopl\t%ebx\n\tret\n"},
    {"copy_with_its_low_word_overwritten",
     "\tpushl\t%ebx\n\tmovl\t%esp, %ecx\n\tmovw\t%ax, %cx\n\tmovl\t4(%ecx), %eax\n\tmovw\t%cx, x\n"
     "\tpopl\t%ebx\n\tret\n"},
    {"copy_exchanged_away", "\tpushl\t%ebx\n\tmovl\t%esp, %ecx\n\txchgl\t%ecx, %edx\n\tmovl\t4(%ecx), %eax\n"
                            "\tpopl\t%ebx\n\tret\n"},
    {"copy_left_to_a_call", "\tpushl\t%ebx\n\tmovl\t%esp, %ecx\n\tcall\tg\n\tmovl\t4(%ecx), %eax\n"
                            "\tpopl\t%ebx\n\tret\n"},
    {"same_copy_on_both_paths",
     "\tpushl\t%ebx\n\tmovl\t%esp, %ecx\n\ttestb\t%al, %al\n\tje\t.L2\n\tincl\t%eax\n.L2:\n"
     "\tmovl\t(%ecx), %eax\n\tpopl\t%ebx\n\tret\n"},
    {"address_of_a_local_given_to_a_routine",
     "\tsubl\t$8, %esp\n\tleal\t4(%esp), %eax\n\tcall\tg\n\taddl\t$8, %esp\n\tret\n"},
    {"byte_of_a_copy_stored", "\tpushl\t%ebx\n\tmovl\t%esp, %ecx\n\tmovb\t%cl, x\n\tpopl\t%ebx\n\tret\n"},
    {"stack_pointer_compared", "\tcmpl\t%esp, %eax\n\tret\n"},
};

// The prefix Cases can be used twice because it is joined to a different fixture name.
INSTANTIATE_TEST_SUITE_P(Cases, NearCallsAcceptance, testing::ValuesIn(kAcceptances),
                         [](const testing::TestParamInfo<Acceptance>& info) { return std::string(info.param.name); });


// The pushfw and the far call together build the flags, segment and offset that the kept handler's
// iret takes off, so the widths must be those of a real interrupt. Under .code16 they are fixed at
// 16 bits by the text, and the block is accepted and copied as it stands.
TEST(NearCalls, HandlerCallingTheKeptHandlerUnderCode16IsLeftAlone) {
  NearCallsResult out;
  std::string error;
  std::string handler =
      "#APP\n\t.pushsection .text.h, \"ax\"\n.code16\nh:\n  pushfw\n  lcallw *%cs:v\n  iret\n.code16gcc\n"
      ".popsection\n#NO_APP\n";
  ASSERT_TRUE(rewrite_near_calls(handler + program("\tret\n"), out, error)) << error;
  EXPECT_EQ(out.text.rfind(handler, 0), 0u);
  // Under .code16gcc the same call's width is gcc's, not known.
  std::string under_gcc = "\t.code16gcc\n#APP\n\t.pushsection .text.h, \"ax\"\nh:\n  lcallw *%cs:v\n  iret\n"
                          ".popsection\n#NO_APP\n";
  // The same result object is used again, so only the returned value and the message say anything
  // about this second run.
  EXPECT_FALSE(rewrite_near_calls(under_gcc + program("\tret\n"), out, error));
  EXPECT_NE(error.find("inline assembly lcallw"), std::string::npos) << error;
}

// The 4 bytes from the subl are still on the stack when the statements run out, and that is
// accepted because no return is there to be checked. The routine g does return, so the rewriter
// goes by the call being the last statement and not by what the called routine does.
TEST(NearCalls, RoutinesEndingInNoReturnCallsNeedNoReturn) {
  // A call of a routine that never returns may be the last statement.
  rewritten("\tsubl\t$4, %esp\n\tcall\tg\n");
}

}  // namespace
