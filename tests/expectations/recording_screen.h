// The rows of KEYTAPER's recording screen, built the way the screen is laid
// out: each text at its row and column over what the row already shows.
// The simulated-PC tests and the DOSBox tests both compare against these.
#ifndef TESTS_EXPECTATIONS_RECORDING_SCREEN_H
#define TESTS_EXPECTATIONS_RECORDING_SCREEN_H

#include <map>
#include <string>

#include "tests/expectations/help_pages.h"

class ExpectedScreen {
 public:
  // Writes text at a 1-based row and column, over what is there.
  ExpectedScreen& put(int row, int column, const std::string& text) {
    std::string& r = rows_[row];
    if (r.size() < static_cast<size_t>(column - 1) + text.size()) r.resize(column - 1 + text.size(), ' ');
    r.replace(static_cast<size_t>(column - 1), text.size(), text);
    return *this;
  }
  // The row with trailing blanks removed ("" for a row never written).
  std::string row(int r) const {
    auto it = rows_.find(r);
    std::string s = it == rows_.end() ? "" : it->second;
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
  }

 private:
  std::map<int, std::string> rows_;
};

inline std::string number_text(int n) { return (n < 0 ? "-" : " ") + std::to_string(n < 0 ? -n : n) + " "; }

inline const char* kPrompt = "File Name to Create  (Default is KEYFEED.DAT)  ";

// The screen once the recording has started: title, prompt and reply, the
// instructions, the label and the count of 15. An empty reply shows the
// default name from column 48, over the prompt's end.
inline ExpectedScreen expected_recording_start(const std::string& reply, bool defaulted) {
  ExpectedScreen s;
  s.put(1, 1, expected_keytaper_title());
  s.put(3, 5, kPrompt).put(3, 52, reply);
  if (defaulted) s.put(3, 48, "KEYFEED.DAT");
  s.put(5, 5, "Please type the required keys in order. Type ~ to Quit");
  s.put(18, 5, "KeyStrokes Remaining:  ");
  s.put(18, 38, number_text(15));
  return s;
}

// The screen when the name is refused right after it was given: title,
// prompt and reply, and the line that says why nothing was recorded, at
// row 5 where the instructions would have come.
inline ExpectedScreen expected_refusal(const std::string& reply, const std::string& line) {
  ExpectedScreen s;
  s.put(1, 1, expected_keytaper_title());
  s.put(3, 5, kPrompt).put(3, 52, reply);
  s.put(5, 5, line);
  return s;
}

inline ExpectedScreen expected_name_refused(const std::string& reply, const std::string& name) {
  return expected_refusal(reply, name + " could not be written.  No macro was recorded.");
}

// The same for a name DOS keeps for a device.
inline ExpectedScreen expected_device_refused(const std::string& reply, const std::string& name) {
  return expected_refusal(reply, name + " names a DOS device, not a file.  No macro was recorded.");
}

// Key number k (from 1) recorded with this code.
inline void expect_key_shown(ExpectedScreen& s, int k, int code) {
  s.put(18, 38, number_text(15 - k));
  s.put(8, 5 + 4 * k, number_text(code));
}

// Row 11 shows the macro text written through the console: a CR in it
// sends the rest back to column 1.
inline void expect_macro_text_shown(ExpectedScreen& s, const std::string& macro) {
  int column = 5;
  for (char ch : macro) {
    if (ch == '\r') {
      column = 1;
      continue;
    }
    s.put(11, column++, std::string(1, ch));
  }
}

// The writing line and the two completion lines for a file written whole.
inline void expect_completion(ExpectedScreen& s, const std::string& name) {
  s.put(18, 5, "Writing " + name + " now.");
  s.put(20, 5, "Keyfeed macro has now been recorded.  Execute as:  ");
  s.put(21, 5, "KEYFEED " + name);
}

// The writing line and the line that says the file was not written.
inline void expect_not_written(ExpectedScreen& s, const std::string& name) {
  s.put(18, 5, "Writing " + name + " now.");
  s.put(20, 5, name + " could not be written.  No macro was recorded.");
}

#endif
