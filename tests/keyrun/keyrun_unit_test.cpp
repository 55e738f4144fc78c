// keyrun's decisions without DOSBox: the time limit's form, the DOS command
// line and batch file, KEYSPOOL's state line, and the screen as text.
#include <gtest/gtest.h>

#include <set>

#include "keyrun/dos_command.h"
#include "keyrun/duration.h"
#include "keyrun/keyrun.h"
#include "keyrun/screen_text.h"
#include "keyrun/spool_status.h"
#include "platform/os_conventions.h"

// The host's conventions, linked in with keymacro's front end, print after
// this program's name.
static const uint8_t kProgramName[] = {'k', 'e', 'y', 'r', 'u', 'n', ':', ' '};
// The array is spelled out as characters, not as a string literal, so sizeof counts 8 bytes and no
// closing NUL gets into the prefix.
const ByteView kOsMessagePrefix = {kProgramName, sizeof kProgramName};

namespace {

struct DurationRow {
  const char* text;
  bool taken;
  long seconds;
};

TEST(KeyrunDuration, TakesSecondsMinutesAndHoursUpToADay) {
  // The upper limit is tried in each unit: 86400, 1440m and 24h are the same day and are taken,
  // while one more of each (86401, 1441m, 25h) is refused. Units are lower case, and signs, blanks
  // and fractions are refused.
  const DurationRow rows[] = {
      {"90", true, 90},          {"90s", true, 90},          {"2m", true, 120},
      {"1h", true, 3600},        {"1", true, 1},             {"24h", true, 86400},
      {"86400", true, 86400},    {"1440m", true, 86400},     {"86401", false, 0},
      {"1441m", false, 0},       {"25h", false, 0},          {"0", false, 0},
      {"0s", false, 0},          {"-1", false, 0},           {"+5", false, 0},
      {"", false, 0},            {"s", false, 0},            {"10ms", false, 0},
      {"2d", false, 0},          {"1.5m", false, 0},         {" 5", false, 0},
      {"5 ", false, 0},          {"abc", false, 0},          {"99999999999999999999", false, 0},
      {"2M", false, 0},
  };
  for (const DurationRow& row : rows) {
    // No row expects -7, so it shows that parse_duration leaves seconds untouched when it refuses
    // a text; the 0 in those rows is not compared.
    long seconds = -7;
    EXPECT_EQ(parse_duration(row.text, seconds), row.taken) << '"' << row.text << '"';
    EXPECT_EQ(seconds, row.taken ? row.seconds : -7) << '"' << row.text << '"';
  }
}

// One call of dos_command_line: words[0] is the command, the rest its arguments. The name only
// labels a failure, and problem is compared only when line is nullptr.
struct CommandRow {
  const char* name;
  std::vector<std::string> words;
  const char* line;     // nullptr: refused
  const char* problem;  // part of the reason given
};

TEST(KeyrunCommandLine, JoinsQuotesOrRefusesTheWords) {
  // 122 bytes plus the five of "CALL " make 127. The string has to outlive rows, because one row
  // keeps its c_str() as the expected line.
  const std::string longest(122, 'A');
  // A word holding a blank, comma or equals sign, or nothing at all, is put in quotes. A double
  // quote inside such a word is therefore refused, while "x" with its own quotes and no separator
  // passes unchanged. Reasons name the place: COMMAND for the first word, "argument 1" for the
  // second.
  const CommandRow rows[] = {
      {"a program alone", {"SETUP.EXE"}, "SETUP.EXE", ""},
      {"arguments joined by blanks", {"SETUP", "/Q", "C:\\APP"}, "SETUP /Q C:\\APP", ""},
      {"a blank quoted", {"SETUP", "My Dir"}, "SETUP \"My Dir\"", ""},
      {"a comma quoted", {"SETUP", "a,b"}, "SETUP \"a,b\"", ""},
      {"an equals sign quoted", {"SETUP", "A=1"}, "SETUP \"A=1\"", ""},
      {"an empty argument quoted", {"SETUP", ""}, "SETUP \"\"", ""},
      {"quotes kept where none are added", {"SETUP", "\"x\""}, "SETUP \"x\"", ""},
      {"a percent sign kept", {"SETUP", "50%"}, "SETUP 50%", ""},
      {"UTF-8 to code page 437", {"SETUP", "\xC3\xA9t\xC3\xA9"}, "SETUP \x82t\x82", ""},
      {"the longest line after CALL", {longest}, longest.c_str(), ""},
      {"one byte longer", {longest + "A"}, nullptr, "122 after CALL"},
      {"an output redirection", {"SETUP", ">OUT"}, nullptr, "argument 1: \">\""},
      {"an input redirection", {"SETUP<IN"}, nullptr, "COMMAND: \"<\""},
      {"a pipe", {"SETUP", "a|b"}, nullptr, "\"|\""},
      {"an ampersand", {"SETUP", "a&b"}, nullptr, "\"&\""},
      {"a line end", {"SETUP", "a\nb"}, nullptr, "control character"},
      {"a carriage return", {"SETUP\r"}, nullptr, "control character"},
      {"a tab", {"SETUP", "a\tb"}, nullptr, "control character"},
      {"DEL", {"SETUP", "\x7F"}, nullptr, "control character"},
      {"no code page 437 character", {"SETUP", "\xE2\x82\xAC"}, nullptr, "U+20AC"},
      {"no UTF-8", {"SETUP", "\xFF"}, nullptr, "no UTF-8"},
      {"a quote where quotes are needed", {"SETUP", "a \"b\""}, nullptr, "double quote"},
  };
  for (const CommandRow& row : rows) {
    // The line starts with text that no row expects, so a call that reports success without
    // writing it fails the comparison below.
    std::string line = "old", problem;
    bool taken = dos_command_line(row.words, line, problem);
    EXPECT_EQ(taken, row.line != nullptr) << row.name << ": " << problem;
    if (row.line) {
      EXPECT_EQ(line, row.line) << row.name;
    } else {
      // Only a part of the reason is looked for, so its other wording can change without touching
      // the table.
      EXPECT_NE(problem.find(row.problem), std::string::npos) << row.name << ": " << problem;
    }
  }
}

// The lines of the batch file from the one that starts with `from` on.
std::vector<std::string> batch_lines(const std::string& batch) {
  // Cuts at each CR LF and drops the pair: "A\r\nB\r\n" gives "A" and "B". Text after the last CR
  // LF is reported as a failure and left out.
  std::vector<std::string> lines;
  size_t at = 0;
  while (at < batch.size()) {
    size_t end = batch.find("\r\n", at);
    // EXPECT_NE and a break, since ASSERT_NE returns without a value and would not compile in a
    // function that has to return one.
    EXPECT_NE(end, std::string::npos) << "a line without CR LF";
    if (end == std::string::npos) break;
    lines.push_back(batch.substr(at, end - at));
    at = end + 2;
  }
  return lines;
}

// Finds the first line equal to the whole text. A missing line is recorded as a failure, and
// lines.size() comes back, which is greater than the index of a line that exists.
size_t line_index(const std::vector<std::string>& lines, const std::string& line) {
  for (size_t i = 0; i < lines.size(); ++i)
    if (lines[i] == line) return i;
  ADD_FAILURE() << "no line " << line;
  return lines.size();
}

TEST(KeyrunBatch, RunsKeyspoolTheCommandTheLaddersAndTheEndInOrder) {
  std::vector<std::string> lines = batch_lines(run_batch("SETUP 50% \"a b\""));
  size_t load = line_index(lines, "X:\\KEYSPOOL.COM X:\\M.DAT >X:\\LOAD.TXT");
  // A failed load jumps to :NOSPOOL. The order checked below puts that label behind the command,
  // the dump and the unload, so the jump passes over them.
  size_t skip = line_index(lines, "IF ERRORLEVEL 1 GOTO NOSPOOL");
  size_t drive = line_index(lines, "C:");
  // In a batch file a single % can start a parameter, so the one in the command has to come out
  // doubled to reach the program as 50%.
  size_t call = line_index(lines, "CALL SETUP 50%% \"a b\"");
  // IF ERRORLEVEL n holds for n and for greater codes, so the ladder must go down from 255 to 1.
  // Going up, the test for 1 would catch every code but 0.
  size_t top = line_index(lines, "IF ERRORLEVEL 255 GOTO R255");
  size_t bottom = line_index(lines, "IF ERRORLEVEL 1 GOTO R1");
  size_t dump = line_index(lines, "X:\\SCRDUMP.COM X:\\SCREEN.BIN");
  size_t state = line_index(lines, "X:\\KEYSPOOL.COM >X:\\STATUS.TXT");
  size_t unload = line_index(lines, "X:\\KEYSPOOL.COM /U >NUL");
  size_t no_spool = line_index(lines, ":NOSPOOL");
  EXPECT_EQ(lines.front(), "@ECHO OFF");
  EXPECT_EQ(lines.back(), "EXIT");
  // The ladder must follow CALL directly (call == top - 1), because a command in between could
  // change the exit code before it is tested. The screen and KEYSPOOL's state are saved before the
  // unload, while KEYSPOOL is still resident.
  EXPECT_TRUE(load < skip && skip < drive && drive < call && call == top - 1 && top < bottom && bottom < dump &&
              dump < state && state < unload && unload < no_spool)
      << load << " " << skip << " " << drive << " " << call << " " << top << " " << bottom << " " << dump << " "
      << state << " " << unload << " " << no_spool;
  EXPECT_EQ(lines[line_index(lines, ":R255") + 1], "ECHO 255 >X:\\RC.TXT");
  EXPECT_EQ(lines[line_index(lines, ":R1") + 1], "ECHO 1 >X:\\RC.TXT");
  // A code that passes every test of the ladder without a jump is 0, so the line after the last
  // test records it.
  EXPECT_EQ(lines[bottom + 1], "ECHO 0 >X:\\RC.TXT");
  // The second ladder starts at 4; three lines lie between that test and the fall-through that
  // writes 0.
  EXPECT_EQ(lines[line_index(lines, "IF ERRORLEVEL 4 GOTO S4") + 4], "ECHO 0 >X:\\SPOOLRC.TXT");
  EXPECT_EQ(lines[line_index(lines, ":S4") + 1], "ECHO 4 >X:\\SPOOLRC.TXT");
  // DOS looks at the first 8 characters of a label: each must differ there.
  std::set<std::string> labels;
  for (const std::string& l : lines)
    if (l[0] == ':') {
      // Nine characters are the colon and the 8 that count. insert gives false in second when the
      // set already holds that beginning, so a repeated label fails here.
      EXPECT_TRUE(labels.insert(l.substr(0, 9)).second) << l;
    }
}

// What KEYSPOOL and the program reported, and what keyrun should make of it. A spool_code of -1
// stands for no exit code; wait_line says whether a message about a wait that ran out is expected.
struct StatusRow {
  const char* name;
  const char* line;
  int spool_code;
  int program_code;
  int exit_code;
  const char* summary;
  bool wait_line;
};

TEST(KeyrunStatus, ReadsKeyspoolsStateLineByItsPhrases) {
  // The count of keys read is 13 less those left and those not read: with 4 left and 1 not read,
  // 8. A spool_code of 0 passes the program's exit code on, 3 and 4 replace it, and a state that
  // can't be read gives kKeyrunFailed. Phrases inside a wait's quoted text must not count: "2 keys
  // left" there is skipped and 11 is used, which leaves 2 keys read.
  const StatusRow rows[] = {
      {"every key read", "KEYSPOOL is resident, 0 keys left.", 0, 7, 7,
       "keyrun: SETUP ended with exit code 7; 13 of 13 keys read\n", false},
      {"every key read, exit code 0", "KEYSPOOL is resident, 0 keys left.", 0, 0, 0,
       "keyrun: SETUP ended with exit code 0; 13 of 13 keys read\n", false},
      {"keys left and not read while a wait is pending",
       "KEYSPOOL is resident, waiting for \"(Y/N)\" before key 9, 1 key not read, 4 keys left.", 3, 5, 3,
       "keyrun: SETUP ended with exit code 5; 8 of 13 keys read; waiting for \"(Y/N)\" before key 9\n", false},
      {"keys left only", "KEYSPOOL is resident, 5 keys left.", 3, 0, 3,
       "keyrun: SETUP ended with exit code 0; 8 of 13 keys read\n", false},
      {"one key not read", "KEYSPOOL is resident, 1 key not read, 0 keys left.", 3, 0, 3,
       "keyrun: SETUP ended with exit code 0; 12 of 13 keys read\n", false},
      {"a wait that ran out", "KEYSPOOL is resident, feeding stopped: \"Nope\" did not show before key 9, 5 keys left.",
       4, 27, 4, "keyrun: SETUP ended with exit code 27; 8 of 13 keys read; waiting for \"Nope\" before key 9\n", true},
      {"a wait's text holding quotes and phrases",
       "KEYSPOOL is resident, feeding stopped: \"say \"2 keys left\"\" did not show before key 3, 11 keys left.", 4, 1,
       4, "keyrun: SETUP ended with exit code 1; 2 of 13 keys read; waiting for \"say \"2 keys left\"\" before key 3\n",
       true},
      {"a clause added to the line",
       "KEYSPOOL is resident, 1 key not read, 0 keys left; 3 optional answers given.", 3, 0, 3,
       "keyrun: SETUP ended with exit code 0; 12 of 13 keys read\n", false},
      {"every key read, a clause added", "KEYSPOOL is resident, 0 keys left; 3 optional answers given.", 0, 2, 2,
       "keyrun: SETUP ended with exit code 2; 13 of 13 keys read\n", false},
      {"stopped by Ctrl+Break", "KEYSPOOL is resident, feeding stopped by Ctrl+Break, 3 keys left.", 4, 0, 4,
       "keyrun: SETUP ended with exit code 0; 10 of 13 keys read\n", false},
      {"not resident", "KEYSPOOL is not resident.", 1, 0, kKeyrunFailed,
       "keyrun: SETUP ended with exit code 0; KEYSPOOL's state could not be read\n", false},
      {"no exit code", "KEYSPOOL is resident, 0 keys left.", -1, 0, kKeyrunFailed,
       "keyrun: SETUP ended with exit code 0; KEYSPOOL's state could not be read\n", false},
      {"no line", "", 0, 0, kKeyrunFailed,
       "keyrun: SETUP ended with exit code 0; KEYSPOOL's state could not be read\n", false},
      {"more keys left than the macro has", "KEYSPOOL is resident, 14 keys left.", 3, 0, kKeyrunFailed,
       "keyrun: SETUP ended with exit code 0; KEYSPOOL's state could not be read\n", false},
      {"all the macro's keys left", "KEYSPOOL is resident, 13 keys left.", 3, 0, 3,
       "keyrun: SETUP ended with exit code 0; 0 of 13 keys read\n", false},
  };
  for (const StatusRow& row : rows) {
    RunOutcome outcome = run_outcome("SETUP", row.program_code, read_spool_status(row.line, row.spool_code), 13);
    EXPECT_EQ(outcome.exit_code, row.exit_code) << row.name;
    EXPECT_EQ(outcome.summary, row.summary) << row.name;
    // Only the presence of the message is compared here; its exact text is checked once after the
    // loop.
    EXPECT_EQ(!outcome.wait_line.empty(), row.wait_line) << row.name << ": " << outcome.wait_line;
  }
  RunOutcome ran_out = run_outcome(
      "SETUP", 0, read_spool_status("KEYSPOOL is resident, feeding stopped: \"A\" did not show before key 2, 0 keys left.", 4), 13);
  EXPECT_EQ(ran_out.wait_line, "keyrun: the wait for \"A\" before key 2 ran out\n");
}

// Builds a dump as screen_lines expects it: one byte each for mode, columns and row count, then
// the rows, padded with blanks to the full width. No row may be longer than columns, since the
// unsigned subtraction would wrap round.
std::string dump_of(uint8_t mode, uint8_t columns, const std::vector<std::string>& rows) {
  std::string dump{static_cast<char>(mode), static_cast<char>(columns), static_cast<char>(rows.size())};
  for (const std::string& row : rows) dump += row + std::string(columns - row.size(), ' ');
  return dump;
}

TEST(KeyrunScreen, TurnsTheDumpIntoUtf8Lines) {
  std::string lines;
  // Blanks at the end of a row and empty rows at the end of the screen go; the empty row in the
  // middle stays as an empty line.
  ASSERT_TRUE(screen_lines(dump_of(3, 10, {"Hello", "", "  \xC9\xCD\xBB", "", ""}), lines));
  EXPECT_EQ(lines, "Hello\n\n  \xE2\x95\x94\xE2\x95\x90\xE2\x95\x97\n");
  // The length 3 is given because a plain literal would end at the NUL. That NUL shows as a blank,
  // and the codes 01h, 03h and 7Fh as their code page 437 pictures.
  ASSERT_TRUE(screen_lines(dump_of(7, 4, {"\x01\x03", std::string("a\0b", 3), "\x7F"}), lines));
  EXPECT_EQ(lines, "\xE2\x98\xBA\xE2\x99\xA5\na b\n\xE2\x8C\x82\n");
  ASSERT_TRUE(screen_lines(dump_of(3, 4, {"", ""}), lines));
  EXPECT_EQ(lines, "");
  // In a graphics mode the three header bytes are enough, even with no columns and no rows.
  ASSERT_TRUE(screen_lines(dump_of(0x13, 0, {}), lines));
  EXPECT_EQ(lines, "(the screen is in graphics mode 13h: no text to show)\n");
  // The BIOS's graphics modes are 04h to 06h and 0Dh to 13h; the modes
  // around them are text.
  for (uint8_t mode : {0x04, 0x06, 0x0D, 0x12}) {
    ASSERT_TRUE(screen_lines(dump_of(mode, 1, {"x"}), lines));
    EXPECT_NE(lines.find("graphics mode"), std::string::npos) << int(mode);
  }
  for (uint8_t mode : {0x00, 0x03, 0x07, 0x0C, 0x14}) {
    ASSERT_TRUE(screen_lines(dump_of(mode, 1, {"x"}), lines));
    EXPECT_EQ(lines, "x\n") << int(mode);
  }
  std::string short_dump = dump_of(3, 10, {"Hello"});
  // The full dump has 3 + 10 = 13 bytes. Without the last it has 12, and with "ab" added 14, so
  // one byte too few and one too many are both refused.
  short_dump.pop_back();
  EXPECT_FALSE(screen_lines(short_dump, lines));
  EXPECT_FALSE(screen_lines(short_dump + "ab", lines));
  // Two bytes are less than the header itself.
  EXPECT_FALSE(screen_lines("\x03\x50", lines));
  // With false, the control codes 01h, CR and LF stay as they are, unlike in the screen's text,
  // where 01h became a picture; 82h still turns into UTF-8.
  EXPECT_EQ(utf8_of_code_page_437("\x01\x82\r\n", false), "\x01\xC3\xA9\r\n");
}

}  // namespace
