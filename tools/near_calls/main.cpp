// near_calls IN.s OUT.s: rewrites gcc's 16-bit assembly for near calls and
// returns (near_calls.h). Writes nothing and fails, naming the line and the
// reason, when the file holds anything the tool does not understand.
#include <fstream>
#include <iostream>
#include <iterator>

#include "tools/near_calls/near_calls.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: near_calls IN.s OUT.s\n";
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::cerr << "near_calls: " << argv[1] << ": cannot be read\n";
    return 1;
  }
  std::string assembly((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  NearCallsResult result;
  std::string error;
  if (!rewrite_near_calls(assembly, result, error)) {
    std::cerr << "near_calls: " << argv[1] << ": " << error << "\n";
    return 1;
  }
  std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
  out << result.text;
  out.close();
  if (!out) {
    std::cerr << "near_calls: " << argv[2] << ": cannot be written\n";
    return 1;
  }
  std::cout << "near_calls: " << result.calls << " calls and " << result.returns << " returns made 16-bit\n";
  return 0;
}
