// The words a new user gets wrong first, and what KEYMACRO answers to
// each: the nearest key name for one it does not know, the times of a
// Wait or a Timeout in ticks, milliseconds, seconds and minutes, and the
// refusals that name the word. Shared by the simulated PC's tests and the
// host program's.
#ifndef TESTS_EXPECTATIONS_KEYMACRO_WORDS_H
#define TESTS_EXPECTATIONS_KEYMACRO_WORDS_H

#include <stdint.h>

#include <string>
#include <vector>

// The ticks a time lasts at least: n units of unit_ms milliseconds each,
// at 1193182 / 65536 ticks a second, a part of a tick rounded up.
inline uint32_t ticks_at_least(uint64_t n, uint64_t unit_ms) {
  const uint64_t numerator = n * unit_ms * 1193182, denominator = 65536ull * 1000;
  return static_cast<uint32_t>((numerator + denominator - 1) / denominator);
}

// One word after "M.DAT" (or after "M.DAT /S a" when in_spool) and the
// refusal it gets (KEYMACRO.COM's words, without the line end); empty when
// it is taken. host_hint: on the host, a second line shows the word quoted
// for the shell.
struct WordRow {
  std::string word;
  std::string refusal;
  bool host_hint;
};

inline const char* kUsagePointer = "unknown key, see KEYMACRO ?";

inline std::vector<WordRow> unknown_word_rows() {
  auto near = [](const std::string& word, const std::string& name) {
    return WordRow{word, word + ": unknown key, did you mean " + name + "?", false};
  };
  auto none = [](const std::string& word) { return WordRow{word, word + ": " + kUsagePointer, true}; };
  return {
      near("Entr", "Enter"), near("PageDn", "PgDn"),  // PageDown, another name of PgDn, is nearest
      near("PgDown", "PgDn"), near("Spc", "Space"), near("pgupp", "PgUp"), near("ESCAPE1", "Esc"),
      near("Ctrl-Rigt", "Ctrl+Right"),  // a dash for the "+"
      near("alt+f13", "Alt+F1"), near("Shift+F11", "Shift+F1"),
      // The word's first half and at least 2 characters must be a name's
      // start: 2 of 2 or 3, 3 of 5 or 6 are near; 2 of 5 and 3 of 7 are not.
      near("Hox", "Home"), near("Homxx", "Home"), near("Es", "Esc"), near("PgDxxx", "PgDn"),
      none("Hoxxx"), none("PgDxxxx"), none("cd"), none("F0"), none("Bogus"), none("dir"),
  };
}

// A time of a Wait:N, in any form, and the ticks it gives (0: refused).
struct TimeRow {
  std::string time;
  uint32_t ticks;
};

inline std::vector<TimeRow> time_rows() {
  return {
      {"2s", 37}, {"500ms", 10}, {"30s", 547}, {"5m", 5462},  // the figures a user checks by hand
      {"1ms", ticks_at_least(1, 1)}, {"54ms", ticks_at_least(54, 1)}, {"55ms", ticks_at_least(55, 1)},
      {"1s", ticks_at_least(1, 1000)}, {"1m", ticks_at_least(1, 60000)}, {"2S", 37}, {"500Ms", 10}, {"5M", 5462},
      {"65025ms", ticks_at_least(65025, 1)}, {"65026ms", 0},  // the number's limit in every form
      {"3571s", ticks_at_least(3571, 1000)}, {"3572s", 0},    // the last whole second within 65025 ticks
      {"59m", ticks_at_least(59, 60000)}, {"60m", 0},
      {"65025", 65025}, {"65026", 0}, {"1", 1},
      {"0s", 0}, {"0ms", 0}, {"0m", 0}, {"s", 0}, {"ms", 0}, {"m", 0}, {"2sec", 0}, {"5ss", 0}, {"5sm", 0},
      {"5mm", 0}, {"1.5s", 0}, {"99999999999s", 0}, {"s2", 0},
  };
}

inline const char* kTimeRefusal = "N is 1 to 65025 ticks or ms, 3571s or 59m";

// Refusals of a spool macro's last words: a Timeout:N, as a Wait:N, needs
// a key after it. Words after "M.DAT /S"; the refused word's refusal.
inline std::vector<WordRow> spool_end_rows() {
  return {
      {"a Timeout:10", "Timeout:10: needs a key after it", false},
      {"a Timeout:10 Wait:5", "Wait:5: needs a key after it", false},
      {"a Wait:5 Timeout:10", "Timeout:10: needs a key after it", false},
      {"Timeout:10 WaitFor:\"x\"", "WaitFor:\"x\": needs a key after it", false},
      {"a Timeout:10 b", "", false},
      {"Timeout:2s WaitFor:\"x\" b", "", false},
      {"a Wait:x b", "Wait:x: " + std::string(kTimeRefusal), false},
      {"a Timeout:1.5s b", "Timeout:1.5s: " + std::string(kTimeRefusal), false},
  };
}

#endif
