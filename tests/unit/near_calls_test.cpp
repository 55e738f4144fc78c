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

struct Refusal {
  const char* name;
  const char* body;
  const char* reason;  // part of the message
};

void PrintTo(const Refusal& r, std::ostream* os) { *os << r.name; }

class NearCallsRefusal : public testing::TestWithParam<Refusal> {};

TEST_P(NearCallsRefusal, FailsNamingTheLineAndTheReason) {
  NearCallsResult out;
  std::string error;
  EXPECT_FALSE(rewrite_near_calls(program(GetParam().body), out, error));
  EXPECT_NE(error.find(GetParam().reason), std::string::npos) << error;
  EXPECT_EQ(error.rfind("line ", 0), 0u) << error;
  EXPECT_TRUE(out.text.empty());
}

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
};

INSTANTIATE_TEST_SUITE_P(Cases, NearCallsRefusal, testing::ValuesIn(kRefusals),
                         [](const testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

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
  EXPECT_EQ(out.returns, 2u);
  EXPECT_NE(out.text.find("\n\tcallw\tg\n"), std::string::npos);
  EXPECT_EQ(out.text.find("\tret\n"), std::string::npos);
  EXPECT_EQ(out.text.find("\tcall\t"), std::string::npos);
  // Everything else is left as gcc wrote it.
  EXPECT_NE(out.text.find("\t.code16gcc\n\t.section\t.text.g,\"ax\",@progbits\n"), std::string::npos);
  EXPECT_NE(out.text.find("\tpushl\t%ebx\n\tcallw\tg\n\tpopl\t%ebx\n\tretw\n\t.size\tf, .-f\n"), std::string::npos);
}

TEST(NearCalls, IndirectCallsTakeTheLowWordOfThePointer) {
  std::string text = rewritten("\tcall\t*%eax\n\tcall\t*4(%esi)\n\tret\n");
  EXPECT_NE(text.find("\tcallw\t*%ax\n\tcallw\t*4(%esi)\n"), std::string::npos);
}

TEST(NearCalls, OwnFrameMayBeReadAtAnyDepth) {
  rewritten("\tpushl\t%ebx\n\tsubl\t$8, %esp\n\tmovl\t11(%esp), %eax\n\tmovb\t%al, 1(%esp,%ecx)\n"
            "\tleal\t8(%esp), %esp\n\tmovl\t(%esp), %ebx\n\tpopl\t%ebx\n\tret\n");
}

TEST(NearCalls, EveryPathIsFollowed) {
  // A jump table, a conditional tail call and a loop, each reached with its depth.
  std::string text = rewritten(
      "\tpushl\t%esi\n\tjmp\t*.L4(,%eax,4)\n"
      ".L5:\n\tmovl\t(%esp), %eax\n\tpopl\t%esi\n\tjne\tg\n\tret\n"
      ".L6:\n\tdecl\t%ecx\n\tjne\t.L6\n\tpopl\t%esi\n\tjmp\tg\n"
      "\t.section\t.rodata\n.L4:\n\t.long\t.L5\n\t.long\t.L6\n");
  EXPECT_NE(text.find("\tjne\tg\n\tretw\n"), std::string::npos);
}

TEST(NearCalls, InlineAssemblyIsLeftAsWritten) {
  // Its own labels and jumps are its business; its pushes must balance.
  std::string text = rewritten(
      "\tpushl\t%ebx\n#APP\n# 5 \"x.cpp\" 1\n\tpushw %es\n1:\n\tmovw 2(%esp), %ax\n\tjz 1b\n\tpopw %es\n"
      "# 0 \"\" 2\n#NO_APP\n\tpopl\t%ebx\n\tret\n");
  EXPECT_NE(text.find("\tpushw %es\n1:\n\tmovw 2(%esp), %ax\n\tjz 1b\n"), std::string::npos);
}

TEST(NearCalls, InterruptHandlerOutsideRoutinesIsLeftAlone) {
  NearCallsResult out;
  std::string error;
  std::string handler =
      "#APP\n\t.pushsection .text.h, \"ax\"\n.code16\nh:\n  movb $0, %al\n  iret\n.code16gcc\n.popsection\n#NO_APP\n";
  ASSERT_TRUE(rewrite_near_calls(handler + program("\tret\n"), out, error)) << error;
  EXPECT_EQ(out.text.rfind(handler, 0), 0u);
}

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
  EXPECT_FALSE(rewrite_near_calls(under_gcc + program("\tret\n"), out, error));
  EXPECT_NE(error.find("inline assembly lcallw"), std::string::npos) << error;
}

TEST(NearCalls, RoutinesEndingInNoReturnCallsNeedNoReturn) {
  // A call of a routine that never returns may be the last statement.
  rewritten("\tsubl\t$4, %esp\n\tcall\tg\n");
}

}  // namespace
