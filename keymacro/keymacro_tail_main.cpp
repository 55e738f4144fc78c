/*
 * Turns the DOS command tail, a length byte then its text, into keymacro_main's arguments.
 */
#include "keymacro/keymacro_tail_main.h"

#include "keymacro/keymacro.h"
#include "platform/os_program.h"

static TailArguments arguments;

uint8_t keymacro_tail_main() {
  const uint8_t* tail = os_command_tail();
  split_command_tail(ByteView{tail + 1, tail[0]}, arguments);
  return keymacro_main(arguments.list);
}
