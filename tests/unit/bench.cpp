#include "tests/unit/bench.h"

#include "services/files.h"

#include "keyfeed/keyfeed.h"
#include "keymacro/keymacro.h"
#include "keymacro/keymacro_tail_main.h"
#include "keytaper/keytaper.h"

KeyWord key_of(char c) {
  static const char kRows[] = "qwertyuiop\0\0\0\0asdfghjkl\0\0\0\0\0zxcvbnm";
  uint8_t scan = 0;
  char lower = (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 0x20) : c;
  for (size_t i = 0; i < sizeof kRows - 1; ++i)
    if (kRows[i] == lower && lower != 0) scan = static_cast<uint8_t>(0x10 + i);
  if (c >= '1' && c <= '9') scan = static_cast<uint8_t>(c - '1' + 2);
  if (c == '0') scan = 0x0B;
  if (c == ' ') scan = 0x39;
  if (c == '\r') scan = 0x1C;
  if (c == '.') scan = 0x34;
  if (c == '~' || c == '`') scan = 0x29;
  return static_cast<KeyWord>(scan << 8 | static_cast<uint8_t>(c));
}

std::vector<KeyWord> keys_of(const std::string& chars) {
  std::vector<KeyWord> keys;
  for (char c : chars) keys.push_back(key_of(c));
  return keys;
}

KeyWord extended_key(uint8_t scan_code) { return static_cast<KeyWord>(scan_code << 8); }

int run_keyfeed(const std::string& tail) {
  sim_set_command_tail(tail);
  return sim_run(keyfeed_main);
}

int run_keytaper(const std::string& tail, const std::vector<KeyWord>& typed) {
  sim_set_command_tail(tail);
  sim_type(typed);
  return sim_run(keytaper_main);
}

int run_keymacro(const std::string& tail) {
  sim_set_command_tail(tail);
  files_reset();
  try {
    int code = keymacro_tail_main();
    sim_program_ended();
    return code;
  } catch (const SimExit& exit) {
    return exit.code;
  }
}

std::string bytes(std::initializer_list<int> values) {
  std::string s;
  for (int v : values) s += static_cast<char>(v);
  return s;
}

std::vector<std::string> bda_write_log() {
  std::vector<std::string> log;
  for (const BdaWrite& w : sim.bda_writes) {
    char item[600];
    snprintf(item, sizeof item, "%02X=%0*X%s", w.offset, w.width * 2, w.value,
             w.interrupts_enabled ? "" : " cli");
    log.push_back(item);
  }
  return log;
}

void sim_set_screen(int rows, int columns, bool ega) {
  sim.rows = rows;
  sim.columns = columns;
  sim.ega = ega;
  sim.cells.assign(static_cast<size_t>(rows * columns), 0x0720);
}
