// What the help pages of KEYFEED and KEYTAPER must show, line for line. The
// simulated-PC tests and the DOSBox tests both check against these lines.
#ifndef TESTS_EXPECTATIONS_HELP_PAGES_H
#define TESTS_EXPECTATIONS_HELP_PAGES_H

#include <string>
#include <vector>

// Twelve characters, so that the injector's first usage line is 62 long.
const char kMakersNotice[] = "MIT licensed";

inline const std::vector<std::string>& expected_keyfeed_usage_page() {
  static const std::vector<std::string> lines = {
      "Keyfeed - keyboard state utility. v1.0" + std::string(12, ' ') + kMakersNotice,
      "",
      "Changing Caps Lock and/or Num Lock keys:",
      "",
      "KEYFEED [/C+][/C-][/N+][/N-]",
      "",
      "/C+  Caps On        /C-  Caps Off",
      "",
      "Macros:",
      "",
      "To stuff the keyboard buffer, run KEYTAPER to create the necessary",
      "macro file.  The run KEYFEED followed by the macro filename.  The",
      "Default file name is KEYFEED.DAT - you can name the macro file however",
      "you would like as long as it is a legal DOS name.",
      "",
      "The buffer routine will not work with any program that clears the",
      "15 character DOS buffer as it initializes.  Note, there are programs",
      "that allow you to increase the size of this buffer area.  I do not",
      "have one of these, so I do not how KEYFEED would interact with it.",
      "",
  };
  return lines;
}

inline const std::vector<std::string>& expected_keytaper_usage_page() {
  static const std::vector<std::string> lines = {
      "KEYTAPER v1.0 - Macro File Creation Module for KEYFEED" + std::string(4, ' ') + kMakersNotice,
      "",
      "The output file name is the name of the macro file that is to be",
      "recorded.  Once you have entered that, you may record 15 macro",
      "keystrokes.  The only reserved characters are the (~) and",
      "the (`) characters which are used by the program for control purposes.",
      "",
      "Once you have created your macro, use KEYFEED to execute it. For",
      "example:  KEYFEED MACRO.DAT",
      "If you do not specify a name, KEYFEED will look for its default macro",
      "- KEYFEED.DAT.  If the macro is another directory, you must tell KEYFEED",
      "where to find it.  For example:  KEYFEED C:\\MACROS\\UTILS.DAT",
  };
  return lines;
}

// Indexes (from 0) of the empty lines of each notice page; every other line
// holds text of at most 71 characters.
inline const std::vector<size_t>& expected_keyfeed_notice_blank_lines() {
  static const std::vector<size_t> blanks = {4, 8, 12, 14};
  return blanks;
}
inline const std::vector<size_t>& expected_keytaper_notice_blank_lines() {
  static const std::vector<size_t> blanks = {0, 5, 9, 13, 14, 16};
  return blanks;
}
const size_t kKeyfeedNoticeLines = 20;
const size_t kKeytaperNoticeLines = 22;
const size_t kNoticeLineMaxColumns = 71;

// The title line of the recording screen.
inline std::string expected_keytaper_title() {
  return "KeyTaper ... Create KEYFEED's data file(s) v1.0" + std::string(13, ' ') + kMakersNotice;
}

#endif
