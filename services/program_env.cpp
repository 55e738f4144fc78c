#include "services/program_env.h"

#include "platform/os_program.h"

const uint8_t kCommandTailMaxBytes = 127;

bool command_tail_holds(uint8_t byte) {
  const uint8_t* tail = os_command_tail();
  uint8_t count = tail[0] < kCommandTailMaxBytes ? tail[0] : kCommandTailMaxBytes;
  return bytes_find_byte(ByteView{tail + 1, count}, byte) != 0;
}

ByteView read_command_tail() {
  const uint8_t* tail = os_command_tail();
  uint8_t count = tail[0] < kCommandTailMaxBytes ? tail[0] : kCommandTailMaxBytes;
  const uint8_t* p = tail + 1;
  while (count > 0 && (*p == ' ' || *p == '\t')) {
    ++p;
    --count;
  }
  return ByteView{p, count};
}

void end_program() { os_exit(0); }

void end_program_failed() { os_exit(1); }
