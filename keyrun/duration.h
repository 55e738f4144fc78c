// keyrun's --timeout: a number of seconds, or of minutes or hours.
#ifndef KEYRUN_DURATION_H
#define KEYRUN_DURATION_H

#include <string>

// The longest time limit keyrun takes: one day.
const long kDurationMaxSeconds = 24L * 60 * 60;

// "90" or "90s" (seconds), "2m" (minutes), "1h" (hours): the seconds, 1 to
// kDurationMaxSeconds. False for anything else (no digits, a sign, another
// unit, a blank, 0, more than a day).
bool parse_duration(const std::string& text, long& seconds);

#endif
