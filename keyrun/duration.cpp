#include "keyrun/duration.h"

bool parse_duration(const std::string& text, long& seconds) {
  size_t digits = 0;
  long value = 0;
  while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') {
    value = value * 10 + (text[digits] - '0');
    // Past the limit already, in any unit: no overflow on longer strings.
    if (value > kDurationMaxSeconds) return false;
    ++digits;
  }
  if (digits == 0 || text.size() > digits + 1) return false;
  long unit = 1;
  if (digits < text.size()) {
    char c = text[digits];
    if (c == 'm') unit = 60;
    else if (c == 'h') unit = 60 * 60;
    else if (c != 's') return false;
  }
  value *= unit;
  if (value == 0 || value > kDurationMaxSeconds) return false;
  seconds = value;
  return true;
}
