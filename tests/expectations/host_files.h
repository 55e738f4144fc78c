// Whole files on the host, for the benches that run programs outside the
// simulated PC (DOSBox, the host build of keymacro) and read what they left.
#ifndef TESTS_EXPECTATIONS_HOST_FILES_H
#define TESTS_EXPECTATIONS_HOST_FILES_H

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

// The file's bytes, or "" when it can not be read.
inline std::string read_whole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Creates or replaces the file with exactly these bytes; throws when it
// can not, so a bench never runs on a file that is not there.
inline void write_whole(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  if (!out) throw std::runtime_error("cannot write " + path);
}

#endif
