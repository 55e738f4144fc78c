// The start and the end of a run.
#ifndef SERVICES_PROGRAM_ENV_H
#define SERVICES_PROGRAM_ENV_H

#include "common/bytes.h"

// The text typed after the program's name, leading blanks and tabs skipped,
// all else as typed. The same view on every call.
ByteView read_command_tail();
// True when the text typed after the program's name holds the byte.
bool command_tail_holds(uint8_t byte);
// Ends the program with exit code 0.
[[noreturn]] void end_program();
// Ends the program with exit code 1, for a run that could not do its work.
[[noreturn]] void end_program_failed();

#endif
