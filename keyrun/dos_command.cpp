#include "keyrun/dos_command.h"

#include "platform/os_conventions.h"

const char kMacroFile[] = "M.DAT";
const char kBatchFile[] = "RUN.BAT";
const char kLoadFile[] = "LOAD.TXT";
const char kExitCodeFile[] = "RC.TXT";
const char kScreenFile[] = "SCREEN.BIN";
const char kStatusFile[] = "STATUS.TXT";
const char kStatusCodeFile[] = "SPOOLRC.TXT";

// What DOS programs take as the end of an argument.
static bool is_separator(uint16_t c) { return c == ' ' || c == ',' || c == ';' || c == '='; }

static std::string quoted(char c) { return std::string("\"") + c + "\""; }

// The word's bytes in code page 437, or why not.
static bool dos_word(const std::string& word, std::string& out, std::string& problem) {
  ByteView text{reinterpret_cast<const uint8_t*>(word.data()), static_cast<uint16_t>(word.size())};
  if (word.size() > kDosLineMax) {
    problem = "longer than a DOS command line";
    return false;
  }
  bool separator = word.empty();
  bool quote = false;
  for (uint16_t at = 0; at < text.length; at = static_cast<uint16_t>(at + os_character_length(text, at))) {
    uint16_t c = os_character_code(text, at);
    if (c == kNoDosCharacter) {
      problem = os_character_refusal();
      return false;
    }
    if (c < 0x20 || c == 0x7F) {
      problem = "a control character (a line end, a tab) is no part of a DOS command line";
      return false;
    }
    if (c == '<' || c == '>' || c == '|' || c == '&') {
      problem = quoted(static_cast<char>(c)) + " would redirect or pipe on a DOS command line";
      return false;
    }
    separator |= is_separator(c);
    quote |= c == '"';
    out += static_cast<char>(c);
  }
  if (!separator) return true;
  if (quote) {
    problem = "a double quote in an argument that needs quotes";
    return false;
  }
  out = "\"" + out + "\"";
  return true;
}

bool dos_command_line(const std::vector<std::string>& words, std::string& line, std::string& problem) {
  line.clear();
  for (size_t i = 0; i < words.size(); ++i) {
    std::string word;
    if (!dos_word(words[i], word, problem)) {
      problem = (i == 0 ? "COMMAND" : "argument " + std::to_string(i)) + ": " + problem;
      return false;
    }
    line += (i == 0 ? "" : " ") + word;
  }
  if (line.size() + 5 > kDosLineMax) {
    problem = "the command line takes " + std::to_string(line.size()) + " bytes; DOS takes " +
              std::to_string(kDosLineMax - 5) + " after CALL";
    return false;
  }
  return true;
}

static std::string run_file(const char* name) { return std::string(1, kRunDrive) + ":\\" + name; }

// Lines that write the exit code of the command before them (0 to top) to
// the file: IF ERRORLEVEL N holds for N and above, so the ladder goes down
// and each rung jumps to the line that writes its value.
static std::string exit_code_ladder(const std::string& label, int top, const char* file) {
  std::string lines;
  for (int n = top; n >= 1; --n)
    lines += "IF ERRORLEVEL " + std::to_string(n) + " GOTO " + label + std::to_string(n) + "\r\n";
  std::string done = label + "END";
  lines += "ECHO 0 >" + run_file(file) + "\r\nGOTO " + done + "\r\n";
  for (int n = top; n >= 1; --n)
    lines += ":" + label + std::to_string(n) + "\r\nECHO " + std::to_string(n) + " >" + run_file(file) +
             "\r\nGOTO " + done + "\r\n";
  return lines + ":" + done + "\r\n";
}

std::string run_batch(const std::string& command_line) {
  std::string call;
  for (char c : command_line) call += c == '%' ? std::string("%%") : std::string(1, c);
  std::string spool = run_file("KEYSPOOL.COM");
  return "@ECHO OFF\r\n" +
         spool + " " + run_file(kMacroFile) + " >" + run_file(kLoadFile) + "\r\n"
         "IF ERRORLEVEL 1 GOTO NOSPOOL\r\n"
         "C:\r\nCD \\\r\nCLS\r\n"
         "CALL " + call + "\r\n" +
         exit_code_ladder("R", 255, kExitCodeFile) +
         run_file("SCRDUMP.COM") + " " + run_file(kScreenFile) + "\r\n" +
         spool + " >" + run_file(kStatusFile) + "\r\n" +
         exit_code_ladder("S", 4, kStatusCodeFile) +
         spool + " /U >NUL\r\n"
         ":NOSPOOL\r\n"
         "EXIT\r\n";
}
