#include "keyrun/spool_status.h"

#include <regex>

#include "keyrun/keyrun.h"

// The quoted text and the key number of "OPENING"TEXT"CLOSING J"; the
// text may hold quotes itself, so the closing phrase is the last one.
static bool read_wait(const std::string& line, const std::string& opening, const std::string& closing,
                      SpoolStatus& status, size_t& after) {
  size_t start = line.find(opening);
  if (start == std::string::npos) return false;
  start += opening.size();
  size_t end = line.rfind(closing);
  if (end == std::string::npos || end < start) return false;
  status.wait_text = line.substr(start, end - start);
  after = end + closing.size();
  status.wait_key = strtol(line.c_str() + after, nullptr, 10);
  return true;
}

// The number before the last "key(s) PHRASE" from `from` on, or fallback.
static long count_before(const std::string& line, size_t from, const char* phrase, long fallback) {
  std::regex pattern(std::string("([0-9]+) keys? ") + phrase);
  long count = fallback;
  std::string rest = line.substr(from);
  for (std::sregex_iterator i(rest.begin(), rest.end(), pattern), end; i != end; ++i)
    count = strtol((*i)[1].str().c_str(), nullptr, 10);
  return count;
}

SpoolStatus read_spool_status(const std::string& line, int code) {
  SpoolStatus status;
  status.code = code;
  size_t after = 0;
  status.wait_ran_out = read_wait(line, "feeding stopped: \"", "\" did not show before key ", status, after);
  if (!status.wait_ran_out) status.waiting = read_wait(line, "waiting for \"", "\" before key ", status, after);
  status.keys_not_read = count_before(line, after, "not read", 0);
  status.keys_left = count_before(line, after, "left", -1);
  return status;
}

RunOutcome run_outcome(const std::string& command, int program_code, const SpoolStatus& status, long total_keys) {
  RunOutcome outcome{kKeyrunFailed, "", ""};
  long read = 0;
  bool known = status.keys_left >= 0 && status.keys_left <= total_keys;
  if (status.code == kSpoolAllRead && known) {
    outcome.exit_code = program_code;
    read = total_keys;
  } else if (status.code == kSpoolKeysToCome && known) {
    outcome.exit_code = kKeyrunKeysNotRead;
    read = total_keys - status.keys_left - status.keys_not_read;
  } else if (status.code == kSpoolStoppedEarly && known) {
    outcome.exit_code = kKeyrunFeedingStopped;
    read = status.wait_ran_out ? status.wait_key - 1 : total_keys - status.keys_left - status.keys_not_read;
  }
  if (read < 0) read = 0;
  std::string wait;
  if (status.wait_ran_out || status.waiting)
    wait = "\"" + status.wait_text + "\" before key " + std::to_string(status.wait_key);
  if (status.wait_ran_out) outcome.wait_line = "keyrun: the wait for " + wait + " ran out\n";
  outcome.summary = "keyrun: " + command + " ended with exit code " + std::to_string(program_code) + "; ";
  if (outcome.exit_code == kKeyrunFailed)
    outcome.summary += "KEYSPOOL's state could not be read";
  else
    outcome.summary += std::to_string(read) + " of " + std::to_string(total_keys) + " keys read";
  if (!wait.empty()) outcome.summary += "; waiting for " + wait;
  outcome.summary += "\n";
  return outcome;
}
