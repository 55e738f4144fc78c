// KEYREAD [file]: takes every key word waiting in the BIOS buffer through
// int 16h (01h to look, 00h to take) and writes them, low byte first, to the
// file, KEYS.BIN by default. An empty file means no key was waiting.
#include "platform/key_bios.h"
#include "platform/os_program.h"
#include "tests/probes/probe_io.h"

static uint8_t words[64];

extern "C" [[noreturn]] void program_main() {
  uint16_t count = 0;
  while (count + 2u <= sizeof words && peek_key_word()) {
    KeyWord key = take_key_word();
    words[count++] = static_cast<uint8_t>(key);
    words[count++] = static_cast<uint8_t>(key >> 8);
  }
  probe_save(probe_file_name("KEYS.BIN"), words, count);
  os_exit(0);
}
