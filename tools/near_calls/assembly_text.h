// assembly_text: the small text helpers near_calls reads gcc's assembly
// with (near_calls.cpp, stack_copies.cpp).
#ifndef TOOLS_NEAR_CALLS_ASSEMBLY_TEXT_H
#define TOOLS_NEAR_CALLS_ASSEMBLY_TEXT_H

#include <string>
#include <vector>

// s without its leading blanks and tabs and its trailing blanks, tabs and CR.
std::string trim(const std::string& s);

// The operands of s, split at the commas outside parentheses, each trimmed;
// none for a blank s.
std::vector<std::string> split_operands(const std::string& s);

bool starts_with(const std::string& s, const std::string& prefix);

// Reads a decimal, 0x-hex or 0-octal number, with its sign; an empty s is 0.
// Leaves value unchanged and fails for anything else (a symbol, a sum).
bool parse_number(const std::string& s, long& value);

#endif
