// The DOS side of a keyrun run: the command line COMMAND and its arguments
// make, and the batch file that runs it between KEYSPOOL's load and its
// state, on keyrun's own drive.
#ifndef KEYRUN_DOS_COMMAND_H
#define KEYRUN_DOS_COMMAND_H

#include <string>
#include <vector>

// keyrun's own drive in DOSBox (the run folder), and its files there.
const char kRunDrive = 'X';
extern const char kMacroFile[];        // the macro KEYSPOOL plays
extern const char kBatchFile[];        // the batch file below
extern const char kLoadFile[];         // what KEYSPOOL said when it loaded
extern const char kExitCodeFile[];     // the program's exit code, in decimal
extern const char kScreenFile[];       // SCRDUMP's copy of the screen
extern const char kStatusFile[];       // KEYSPOOL's state line
extern const char kStatusCodeFile[];   // its exit code

// The longest line COMMAND.COM reads: the batch file's "CALL " and the
// command line must fit.
const size_t kDosLineMax = 127;

// The words as one DOS command line in code page 437: the words joined by
// blanks, a word holding a blank, comma, semicolon or equals sign (or
// none) in double quotes. False, with why in problem, for a character DOS's
// command line can not carry as it is: a redirection or pipe (< > |), an
// ampersand, a control character (a tab or a line end among them), a character
// outside code page 437, a double quote in a word that must be quoted, or
// a line longer than COMMAND.COM reads.
bool dos_command_line(const std::vector<std::string>& words, std::string& line, std::string& problem);

// The batch file (CR LF lines): KEYSPOOL loads the macro (its message to
// kLoadFile; the rest is skipped when it fails), the current drive becomes
// C: at its root and the screen is cleared, CALL runs the command line,
// its exit code goes to kExitCodeFile, SCRDUMP copies the screen, KEYSPOOL's
// state line and exit code go to their files, KEYSPOOL /U removes it, and
// EXIT ends DOSBox. A percent sign of the command line is doubled, as a
// batch file reads "%%" as one.
std::string run_batch(const std::string& command_line);

#endif
