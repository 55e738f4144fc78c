// KEYMACRO's arguments: the host program has them from its caller, the DOS
// program splits its command tail into them.
#ifndef KEYMACRO_ARGUMENTS_H
#define KEYMACRO_ARGUMENTS_H

#include "common/bytes.h"

// Each item is followed in memory by a NUL, so a file name goes to the
// operating system as it stands.
struct ArgList {
  const ByteView* items;
  uint16_t count;
};

// A command tail holds at most 127 bytes, so at most 64 arguments.
const uint16_t kTailBytesMax = 127;
const uint16_t kTailArgumentsMax = 64;

struct TailArguments {
  uint8_t storage[kTailBytesMax + 1];
  ByteView items[kTailArgumentsMax];
  ArgList list;
};

// Splits the first 127 bytes of a tail at blanks and tabs that stand outside
// double quotes; the quotes stay in the arguments, so "cd \src" comes as one
// argument with its quotes, as DOS hands a quoted text on.
void split_command_tail(ByteView tail, TailArguments& out);

#endif
