// near_calls: a host tool of the DOS build. gcc's 16-bit code (.code16gcc)
// makes every call and return 32-bit: the call pushes a 4-byte return
// address and costs an operand-size prefix and a 4-byte displacement, the
// return pops 4 bytes. A program whose routines are all in one assembly file
// (the whole-program link of a DOS program) can use 16-bit near calls and
// returns instead: CALLW pushes 2 bytes, RETW pops 2, 3 and 1 bytes less.
//
// That is sound only where no routine finds anything at a fixed offset above
// its own frame: the return address and the arguments a caller pushed move
// by 2 bytes. The tool follows the stack depth through every routine, and
// the copies of the stack pointer other registers hold (a frame pointer,
// the address of a local: stack_copies.h), and refuses the file when a
// routine reads its caller's frame through either, when the depth is not
// known, when a copy is used in a way not followed, or when it meets
// anything it does not understand; it never passes a file it cannot prove.
#ifndef TOOLS_NEAR_CALLS_NEAR_CALLS_H
#define TOOLS_NEAR_CALLS_NEAR_CALLS_H

#include <string>

struct NearCallsResult {
  std::string text;  // the rewritten assembly
  unsigned calls = 0;
  unsigned returns = 0;
};

// Rewrites gcc's assembly for 16-bit near calls and returns. Fails, saying
// why and on which line (1-based) in error, for anything the tool does not
// understand or cannot prove sound.
bool rewrite_near_calls(const std::string& assembly, NearCallsResult& out, std::string& error);

#endif
