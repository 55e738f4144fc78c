#include "tools/near_calls/assembly_text.h"

#include <sstream>

std::string trim(const std::string& s) {
  size_t b = s.find_first_not_of(" \t");
  if (b == std::string::npos) return "";
  size_t e = s.find_last_not_of(" \t\r");
  return s.substr(b, e - b + 1);
}

std::vector<std::string> split_operands(const std::string& s) {
  std::vector<std::string> out;
  if (trim(s).empty()) return out;
  int depth = 0;
  std::string current;
  for (char c : s) {
    if (c == '(') ++depth;
    if (c == ')') --depth;
    if (c == ',' && depth == 0) {
      out.push_back(trim(current));
      current.clear();
    } else {
      current += c;
    }
  }
  out.push_back(trim(current));
  return out;
}

bool starts_with(const std::string& s, const std::string& prefix) { return s.compare(0, prefix.size(), prefix) == 0; }

bool parse_number(const std::string& s, long& value) {
  if (s.empty()) {
    value = 0;
    return true;
  }
  std::istringstream in(s);
  in.unsetf(std::ios::basefield);
  long v = 0;
  if (!(in >> v) || !in.eof()) return false;
  value = v;
  return true;
}
