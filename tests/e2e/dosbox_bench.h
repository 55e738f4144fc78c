// The DOSBox bench: a fresh temporary drive C: per test holding the built
// programs and the probes, a batch file that runs them, and readers for the
// files the probes leave behind.
#ifndef TESTS_E2E_DOSBOX_BENCH_H
#define TESTS_E2E_DOSBOX_BENCH_H

#include <string>
#include <vector>

#include "tests/e2e/machine_images.h"

// One step of the keys played into the DOSBox window with xdotool, for the
// runs where the real keyboard path is the point. Wait for the KEYWAIT file
// of each key before pressing it: X events arrive in host time.
struct TypingStep {
  enum Kind { kWaitFor, kSleep, kType, kKey } kind;
  std::string argument;
};
inline TypingStep wait_for_file(const std::string& name) { return {TypingStep::kWaitFor, name}; }
inline TypingStep pause_seconds(const std::string& seconds) { return {TypingStep::kSleep, seconds}; }
inline TypingStep type_text(const std::string& text) { return {TypingStep::kType, text}; }
inline TypingStep press_keys(const std::string& x_key_names) { return {TypingStep::kKey, x_key_names}; }

class DosBench {
 public:
  // Why the bench can not run here ("" when it can): dosbox missing, or for
  // typed keys Xvfb or xdotool missing.
  static std::string missing_tools(bool typing);

  DosBench();
  ~DosBench();
  DosBench(const DosBench&) = delete;
  DosBench& operator=(const DosBench&) = delete;

  // Files on drive C:, by their DOS name (upper case, as DOSBox creates them).
  void put(const std::string& name, const std::string& bytes) const;
  std::string get(const std::string& name) const;
  bool exists(const std::string& name) const;
  const std::string& drive() const { return drive_; }

  // Runs the commands as RUN.BAT (echo off, and exit added at its end),
  // with the keys played into the window when there are any. Returns
  // DOSBox's exit status (124 for a timeout, 125 when the window did not
  // come up or a wait ran out); any other status than 0 also prints what
  // the run reported on standard error.
  int run(const std::vector<std::string>& commands, const std::vector<TypingStep>& typing = {}) const;

 private:
  std::string drive_;
};

// KEYPLAY's key script (PLAY.KEY unless a name follows KEYPLAY in the
// batch file): the key words, low byte first. kKeyFromKeyboard types no key
// and leaves that one to the keyboard.
const uint16_t kKeyFromKeyboard = 0xFFFF;
std::string key_script(const std::vector<uint16_t>& words);
// The key words of a text: each character with scan code 0, as KEYFEED
// loads them.
std::vector<uint16_t> text_keys(const std::string& text);
// The file KEYPLAY writes on drive C: at its n-th wait (from 1) for a key
// left to the keyboard: text page 0 of the screen as it was then.
std::string key_wait_file(int n);

#endif
