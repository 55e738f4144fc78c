// Macro files and the key words KEYFEED must leave in the type-ahead ring
// for them, slot 1 onward. The simulated-PC tests and the DOSBox tests both
// run every case.
#ifndef TESTS_EXPECTATIONS_INJECTION_CASES_H
#define TESTS_EXPECTATIONS_INJECTION_CASES_H

#include <stdint.h>

#include <string>
#include <vector>

struct InjectionCase {
  const char* label;
  std::string macro;
  std::vector<uint16_t> loaded;
};

inline std::string letters_macro(int keys) {
  std::string s;
  for (int k = 0; k < keys; ++k) s += std::string(1, static_cast<char>('a' + k)) + "`";
  return s;
}

inline std::vector<uint16_t> letters_words(int keys) {
  std::vector<uint16_t> w;
  for (int k = 0; k < keys; ++k) w.push_back(static_cast<uint16_t>('a' + k));
  return w;
}

inline const std::vector<InjectionCase>& injection_cases() {
  static const std::vector<InjectionCase> cases = {
      {"empty file", "", {}},
      {"two plain keys", "a`b`", {0x0061, 0x0062}},
      {"F1", std::string("\0;`", 3), {0x3B00}},
      {"plain and extended", std::string("d`i`r`\r`\0;`", 11), {0x0064, 0x0069, 0x0072, 0x000D, 0x3B00}},
      {"extended only", std::string("\0H`\0P`\0K`", 9), {0x4800, 0x5000, 0x4B00}},
      {"doubled separator ends the macro", "a``b`", {0x0061}},
      {"no final separator", "a`b", {0x0061, 0x0062}},
      {"extended scan code 60h leaves a lone 00h", std::string("a`\0``b`", 7), {0x0061}},
      {"fifteen keys", letters_macro(15), letters_words(15)},
      {"seventeen keys load the first fifteen", letters_macro(17), letters_words(15)},
  };
  return cases;
}

// A ring moved by a program that enlarges the keyboard buffer (its bounds
// at 40:80 and 40:82) and how many of a 20-key macro KEYFEED loads into
// it: every slot but the last, at most 15.
struct MovedRingCase {
  const char* label;
  uint16_t start, end;
  size_t loaded;
};

inline const std::vector<MovedRingCase>& moved_ring_cases() {
  static const std::vector<MovedRingCase> cases = {
      {"eight slots at 40:F0", 0xF0, 0x100, 7},
      {"64 slots at 40:100", 0x100, 0x180, 15},
  };
  return cases;
}

#endif
