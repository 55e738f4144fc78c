// KEYMACRO's cases, shared by the simulated-PC tests and the DOSBox tests:
// every key name with the key word a PC keyboard delivers for that key, the
// macro files whose listing is checked against KEYFEED, and a reader for
// the listing.
#ifndef TESTS_EXPECTATIONS_KEYMACRO_CASES_H
#define TESTS_EXPECTATIONS_KEYMACRO_CASES_H

#include <stdint.h>
#include <stdlib.h>

#include <random>
#include <string>
#include <vector>

#include "tests/expectations/injection_cases.h"

// A key by its name on KEYMACRO's command line and the key word int 16h
// service 00h hands out when that key is pressed (character code low,
// scan code high).
struct NamedKey {
  std::string name;
  uint16_t typed;
};

// The scan code of a letter or digit key on the US keyboard.
inline uint8_t scan_code_of(char c) {
  static const char kRows[] = "qwertyuiop\0\0\0\0asdfghjkl\0\0\0\0\0zxcvbnm";
  char lower = (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 0x20) : c;
  for (size_t i = 0; i < sizeof kRows - 1; ++i)
    if (kRows[i] == lower && lower != 0) return static_cast<uint8_t>(0x10 + i);
  if (c >= '1' && c <= '9') return static_cast<uint8_t>(c - '1' + 2);
  return c == '0' ? 0x0B : 0x00;
}

// Every name the issue lists, with the PC's key word for it.
inline const std::vector<NamedKey>& named_keys() {
  static const std::vector<NamedKey> keys = [] {
    std::vector<NamedKey> k = {
        {"Enter", 0x1C0D},     {"Esc", 0x011B},       {"Tab", 0x0F09},        {"Backspace", 0x0E08},
        {"Space", 0x3920},     {"Shift+Tab", 0x0F00}, {"F11", 0x8500},        {"F12", 0x8600},
        {"Up", 0x4800},        {"Down", 0x5000},      {"Left", 0x4B00},       {"Right", 0x4D00},
        {"Home", 0x4700},      {"End", 0x4F00},       {"PgUp", 0x4900},       {"PgDn", 0x5100},
        {"Ins", 0x5200},       {"Del", 0x5300},       {"Ctrl+Left", 0x7300},  {"Ctrl+Right", 0x7400},
        {"Ctrl+Home", 0x7700}, {"Ctrl+End", 0x7500},  {"Ctrl+PgUp", 0x8400},  {"Ctrl+PgDn", 0x7600},
    };
    const struct {
      const char* prefix;
      uint16_t f1;
    } function_keys[] = {{"F", 0x3B00}, {"Shift+F", 0x5400}, {"Ctrl+F", 0x5E00}, {"Alt+F", 0x6800}};
    for (const auto& f : function_keys)
      for (int n = 1; n <= 10; ++n)
        k.push_back({f.prefix + std::to_string(n), static_cast<uint16_t>(f.f1 + (n - 1) * 0x100)});
    for (char c = 'A'; c <= 'Z'; ++c) {
      uint16_t scan = static_cast<uint16_t>(scan_code_of(c) << 8);
      k.push_back({std::string("Ctrl+") + c, static_cast<uint16_t>(scan | (c - 'A' + 1))});
      k.push_back({std::string("Alt+") + c, scan});
    }
    // Alt with the digit row: 78h for 1 up to 81h for 0.
    for (char c = '0'; c <= '9'; ++c)
      k.push_back({std::string("Alt+") + c, static_cast<uint16_t>((c == '0' ? 0x81 : 0x77 + c - '0') << 8)});
    return k;
  }();
  return keys;
}

// The other names a DOS user types for some of those keys: taken like the
// names above, never shown.
inline const std::vector<NamedKey>& other_key_names() {
  static const std::vector<NamedKey> keys = {
      {"Return", 0x1C0D}, {"Escape", 0x011B}, {"BkSp", 0x0E08},   {"PageUp", 0x4900},
      {"PageDown", 0x5100}, {"Insert", 0x5200}, {"Delete", 0x5300},
      // The dash forms DOS manuals write, ^ for Ctrl, and the short names.
      {"Alt-X", 0x2D00},    {"Ctrl-C", 0x2E03},   {"Shift-Tab", 0x0F00}, {"Ctrl-F1", 0x5E00},
      {"Alt-F10", 0x7100},  {"Ctrl-PgUp", 0x8400}, {"Alt-0", 0x8100},    {"Ctrl-Enter", 0x1C0A},
      {"^C", 0x2E03},       {"^A", 0x1E01},       {"^Z", 0x2C1A},        {"BS", 0x0E08},
      {"CR", 0x1C0D},       {"Ctrl+Enter", 0x1C0A},
  };
  return keys;
}

// The key word KEYFEED loads for a key typed as this word: a plain key's
// scan code is not recorded.
inline uint16_t loaded_word(uint16_t typed) { return (typed & 0xFF) != 0 ? (typed & 0xFF) : typed; }

// The key words of a KEYMACRO listing, read from its key lines ("NN  name
// XXXXh"), with the count its count line gives; -1 when that line is missing.
// What KEYSPOOL plays beyond that comes after, from a line that opens with
// "KEYSPOOL": it is kept whole in keyspool_part.
struct Listing {
  std::vector<uint16_t> words;
  std::vector<std::string> names;
  int count = -1;
  std::vector<std::string> other_lines;
  std::string keyspool_part;
};

inline Listing read_listing(const std::string& out, const std::string& line_end) {
  Listing l;
  for (size_t at = 0; at < out.size();) {
    size_t end = out.find(line_end, at);
    if (end == std::string::npos) end = out.size();
    std::string line = out.substr(at, end - at);
    if (line.compare(0, 8, "KEYSPOOL") == 0) {
      l.keyspool_part = out.substr(at);
      break;
    }
    at = end + line_end.size();
    if (line.size() == 21 && line[2] == ' ' && line.back() == 'h') {
      l.words.push_back(static_cast<uint16_t>(strtoul(line.substr(16, 4).c_str(), nullptr, 16)));
      std::string name = line.substr(4, 12);
      while (!name.empty() && name.back() == ' ') name.pop_back();
      l.names.push_back(name);
    } else if (line.find(" key") != std::string::npos && line.find("ignored") == std::string::npos) {
      l.count = atoi(line.c_str());
    } else {
      l.other_lines.push_back(line);
    }
  }
  return l;
}

// A script named to KEYMACRO (as @S.TXT among the keys after the file
// name) and the keys that, named on the command line instead, write the
// same file; or, for a script refused, the message (without its line
// end), the file left as it was.
struct ScriptCase {
  std::string label;
  std::string keys;  // after the file name, "@S.TXT" among them
  std::string script;
  std::string same_as;
  std::string fault;
};

inline const char* kScriptName = "S.TXT";

inline std::vector<ScriptCase> script_cases() {
  const std::string past15 = "more than 15 keys; KEYMACRO FILE /S KEY... takes up to 2000";
  std::string at_limit(8190, ' ');
  at_limit += "a\n";
  std::string sixteen_lines;
  for (char c = 'a'; c < 'a' + 16; ++c) sixteen_lines += std::string(1, c) + "\n";
  return {
      {"words on lines", "@S.TXT", "a b\nEnter\n", "a b Enter", ""},
      {"CR LF line ends", "@S.TXT", "a\r\nF1\r\nb\r\n", "a F1 b", ""},
      {"a text with blanks", "@S.TXT", "\"cd \\src\" Enter", "\"cd \\src\" Enter", ""},
      {"comment lines", "@S.TXT", "; a comment, Bogus\n\t ; indented\na ;\n;\n", "a ;", ""},
      {"tabs and no last line end", "@S.TXT", "a\t\tb", "a b", ""},
      {"Ctrl+Z ends it", "@S.TXT", "a\r\n\x1A" "Bogus\r\n", "a", ""},
      {"an empty script", "@S.TXT", "", "\"\"", ""},
      {"keys around the script", "x @S.TXT y", "a", "x a y", ""},
      {"the other names", "@S.TXT", "Alt-X ^C BS CR\nCtrl+Enter shift-tab", "Alt+X Ctrl+C Backspace Enter Ctrl+J Shift+Tab",
       ""},
      {"a spool macro", "/S @S.TXT", "\"abcdefghij\"\nWait:18\n\"klmnopqrst\" Enter\n",
       "/S \"abcdefghij\" Wait:18 \"klmnopqrst\" Enter", ""},
      {"8192 bytes", "@S.TXT", at_limit, "a", ""},
      {"what DOS takes on a command line", "@S.TXT", "< > | % \"a>b\" \";\"", "code:3C code:3E code:7C code:25 a code:3E b ;",
       ""},
      {"an unknown key on line 3", "@S.TXT", "a\n\nBogus\n", "", "S.TXT line 3: Bogus: unknown key, see KEYMACRO ?"},
      {"lines counted past comments", "@S.TXT", "; c\r\n; d\r\nF13\r\n", "", "S.TXT line 3: F13: unknown key, did you mean F1?"},
      {"a quote closed by no line end", "@S.TXT", "a\n\"abc\ndef\"\n", "", "S.TXT line 2: \"abc: unclosed quote: a text ends with \""},
      {"a 16th key", "@S.TXT", sixteen_lines, "", "S.TXT line 16: p: " + past15},
      {"a 16th key after the script", "@S.TXT p", "\"abcdefghijklmno\"", "", "p: " + past15},
      {"a wait with no key after it", "/S @S.TXT", "a\nWait:9\n", "", "S.TXT line 2: Wait:9: needs a key after it"},
      {"a backquote", "@S.TXT", "a `", "", "S.TXT line 1: `: 60h, the backquote, would end the macro"},
      {"8193 bytes", "@S.TXT", " " + at_limit, "", "S.TXT: a script holds at most 8192 bytes"},
      {"no such script", "@NONE.TXT", "a", "", "NONE.TXT: can not be read"},
  };
}

struct MacroFile {
  std::string label;
  std::string bytes;
};

inline std::string random_macro_bytes(size_t size, unsigned seed) {
  std::mt19937 generator(seed);
  std::string s(size, '\0');
  for (char& c : s) c = static_cast<char>(generator() & 0xFF);
  return s;
}

// Files that KEYTAPER writes, files made by other means and damaged ones,
// from 0 to 70,000 bytes: what KEYMACRO lists must be what KEYFEED loads.
inline std::vector<MacroFile> listing_cases() {
  std::vector<MacroFile> files;
  for (const InjectionCase& c : injection_cases()) files.push_back({c.label, c.macro});
  files.push_back({"recorded backquote key", "a```b`"});
  files.push_back({"recorded key word 0000h", std::string("\0\0`x`", 5)});
  files.push_back({"fifteen extended keys", [] {
                     std::string s;
                     for (int k = 0; k < 15; ++k) s += std::string("\0", 1) + static_cast<char>(0x3B + k) + "`";
                     return s;
                   }()});
  files.push_back({"pair across two fields", std::string("a`\0`;`b`", 8)});
  files.push_back({"blanks lead the fields", std::string(" `\t`\0 `\0\t`", 10)});
  files.push_back({"opens with a separator", "`a`b`"});
  files.push_back({"separators only", std::string(32768, '`')});
  files.push_back({"lone 00h at the end", std::string("a`b`\0", 5)});
  files.push_back({"fifteen keys then a lone 00h", letters_macro(15) + std::string("\0", 1)});
  files.push_back({"fifteen keys then a pair", letters_macro(15) + std::string("\0;`", 3)});
  files.push_back({"plain keys without separators", std::string(1000, 'k')});
  unsigned seed = 7;
  for (size_t size : {1u, 2u, 45u, 255u, 256u, 257u, 1000u, 32767u, 65535u, 70000u})
    files.push_back({"random " + std::to_string(size), random_macro_bytes(size, seed++)});
  std::string sparse = random_macro_bytes(300, 99);
  for (size_t i = 0; i < sparse.size(); i += 3) sparse[i] = '`';
  files.push_back({"random with many separators", sparse});
  return files;
}

#endif
