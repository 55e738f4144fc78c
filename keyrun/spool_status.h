// KEYSPOOL's state after the program has ended (its line and exit code),
// and what keyrun makes of it: its exit code and its last line.
#ifndef KEYRUN_SPOOL_STATUS_H
#define KEYRUN_SPOOL_STATUS_H

#include <string>

// KEYSPOOL's exit codes for its state (keyspool/usage_page.txt).
const int kSpoolAllRead = 0;
const int kSpoolNotResident = 1;
const int kSpoolKeysToCome = 3;
const int kSpoolStoppedEarly = 4;

// What the state line says, read by its phrases, so that a clause it gains
// elsewhere in the line changes nothing here.
struct SpoolStatus {
  int code = -1;               // KEYSPOOL's exit code; -1 when it gave none
  long keys_left = -1;         // "N keys left."; -1 when the line has none
  long keys_not_read = 0;      // "N keys not read"
  bool wait_ran_out = false;   // "feeding stopped: "TEXT" did not show before key J"
  bool waiting = false;        // "waiting for "TEXT" before key J"
  std::string wait_text;       // TEXT, in UTF-8
  long wait_key = 0;           // J
};

// The state line (already in UTF-8) and KEYSPOOL's exit code.
SpoolStatus read_spool_status(const std::string& line, int code);

// What keyrun ends with: its exit code and the lines for standard error.
struct RunOutcome {
  int exit_code;
  std::string wait_line;  // the wait that ran out, or empty
  std::string summary;    // "keyrun: COMMAND ended with exit code N; K of M keys read[; ...]"
};

// The outcome of a run whose program ended with program_code, the macro's
// own keys numbering total_keys: the program's exit code when KEYSPOOL
// says every key was read; 3 keys not read; 4 the feeding stopped (a wait
// ran out); 1 when KEYSPOOL's state can not be read. The keys read are
// every key, or those handed out less those not read, or, when a wait ran
// out, the keys before it.
RunOutcome run_outcome(const std::string& command, int program_code, const SpoolStatus& status, long total_keys);

#endif
