// keyrun: the host command that runs a DOS program unattended in DOSBox,
// with KEYSPOOL handing it the keys of a script, and tells how it went.
// This room holds what keyrun decides (the time limit's form, the DOS
// command line and batch file, KEYSPOOL's state line, the screen as text);
// host holds its main routine and its POSIX side (the run folder,
// the DOSBox child). It uses KEYMACRO's front end for the script.
#ifndef KEYRUN_KEYRUN_H
#define KEYRUN_KEYRUN_H

// keyrun's exit codes besides the program's own.
const int kKeyrunFailed = 1;
const int kKeyrunUsage = 2;
const int kKeyrunKeysNotRead = 3;
const int kKeyrunFeedingStopped = 4;
const int kKeyrunTimeLimit = 124;

#endif
