// KEYSPOOL's cases, shared by the DOSBox and the FreeDOS tests: the macros,
// the reader probe's ways of reading (SPOOLRD) with the keys each one gets
// within its watchdog, and a reader for MCBDUMP's list of memory blocks.
#ifndef TESTS_EXPECTATIONS_KEYSPOOL_CASES_H
#define TESTS_EXPECTATIONS_KEYSPOOL_CASES_H

#include <stdint.h>

#include <ostream>
#include <utility>
#include <string>
#include <vector>

#include "keyboard/us_scan_codes.h"

// A macro file of plain keys, as KEYFEED reads them.
inline std::string spool_macro_of(const std::string& keys) {
  std::string s;
  for (char c : keys) s += std::string(1, c) + "`";
  return s;
}

// The answers of an installer that asks this many questions; 20 give 200
// keys.
inline std::string installer_answers(int questions) {
  std::string s;
  for (int q = 0; q < questions; ++q) s += "answer" + std::to_string(100 + q) + "\r";
  return s;
}

// Plain keys as a DOS console read gives them: their characters.
inline std::vector<uint16_t> plain_words(const std::string& keys) {
  std::vector<uint16_t> w;
  for (char c : keys) w.push_back(static_cast<uint8_t>(c));
  return w;
}

// Plain keys as KEYSPOOL hands them to the BIOS: with their US scan codes.
inline std::vector<uint16_t> handed_words(const std::string& keys) {
  std::vector<uint16_t> w;
  for (char c : keys) w.push_back(us_key_word(static_cast<uint8_t>(c)));
  return w;
}

// One way of reading of SPOOLRD, and whether it polls. Readers that wait
// in a read get the keys as fast as they ask; readers that poll get one
// every two ticks or so (a lone peek never gets one): 200 keys in about 22
// seconds, well within the probe's watchdog of 1200 ticks.
struct SpoolReader {
  const char* mode;
  const char* way;
  bool polls;
  bool scan_codes;  // it reads the BIOS's key words (else DOS's characters)
};

inline void PrintTo(const SpoolReader& r, std::ostream* os) { *os << r.way; }

inline const std::vector<SpoolReader>& spool_readers() {
  static const std::vector<SpoolReader> readers = {
      {"B", "int 16h 00h", false, true},
      {"E", "int 16h 10h", false, true},
      {"H", "installer, flush by head = tail", false, true},
      {"L", "installer, flush by a read loop", false, true},
      {"W", "installer, a disk write between questions", false, true},
      {"P", "int 16h 01h polling, then 00h", true, true},
      {"D", "int 21h 0Bh, then 07h", true, false},
      {"Q", "installer answered by polling", true, true},
      {"S", "int 21h 3Fh on standard input", true, false},
  };
  return readers;
}

// The keys a reader of this way gets for the keys of the macro.
inline std::vector<uint16_t> reader_words(const SpoolReader& r, const std::string& keys) {
  return r.scan_codes ? handed_words(keys) : plain_words(keys);
}

// The probe installer's macro (SPOOLRD I, J, K): a WaitFor before each
// answer, for the question the probe shows; and the keys it must get, all
// of them its answers, none for its intro or its Esc checks.
inline std::string probe_installer_macro() {
  return spool_macro_of("yes\rC:\\APP\rno\ry\r") +
         "`SPOOL F1,5461,11,Question 1: F5,5461,11,Question 2: F12,5461,11,Question 3: F15,5461,11,Question 4:`";
}
inline const std::string& probe_installer_answers() {
  static const std::string answers = "yes\rC:\\APP\rno\ry\r";
  return answers;
}

inline std::string key_word_file(const std::vector<uint16_t>& words) {
  std::string s;
  for (uint16_t w : words) s += std::string(1, static_cast<char>(w)) + static_cast<char>(w >> 8);
  return s;
}

// A batch file run on a bench with KEYSPOOL and the probes, and the files
// it must leave: each a case both benches hold.
struct SpoolScene;
inline SpoolScene flush_scene(const char* name, const std::string& kind, bool bios);
inline SpoolScene menu_scene(const char* name, const std::string& kind, bool bios);
inline SpoolScene again_scene(const char* name, const std::string& mode);
struct SpoolScene {
  const char* name;
  std::vector<std::pair<std::string, std::string>> files;
  std::vector<std::string> commands;
  std::vector<std::pair<std::string, std::string>> expected;  // a file and its bytes
  std::vector<std::string> present;
  std::vector<std::string> absent;  // (DOSBox makes the file of a redirection an IF does not run)
};

inline void PrintTo(const SpoolScene& s, std::ostream* os) { *os << s.name; }

// The batch file of the manual's unattended install, as the benches run
// it: SETUP.EXE is SPOOLRD asking "Question 1:", the macro lies on C:, and
// what it says goes to RESULT.TXT; then a poller (SPOOLRD Z) finds nothing
// left. A unit test holds the manual's text to these lines.
inline std::vector<std::string> manual_install_commands() {
  return {"KEYMACRO SETUP.DAT /S WaitFor:\"Question 1:\" \"C:\\APP\" Enter",
          "KEYSPOOL SETUP.DAT",
          "IF ERRORLEVEL 1 GOTO END",
          "SPOOLRD AB 7",
          "KEYSPOOL > NUL",
          "IF ERRORLEVEL 4 GOTO STOPPED",
          "IF ERRORLEVEL 3 GOTO LEFT",
          "ECHO Every answer given.>RESULT.TXT",
          "GOTO END",
          ":STOPPED",
          "ECHO The installer did not ask what the macro waited for.>RESULT.TXT",
          "GOTO END",
          ":LEFT",
          "ECHO The installer did not read every answer.>RESULT.TXT",
          ":END",
          "KEYSPOOL /U > NUL",
          "SPOOLRD Z 1 Z.BIN"};
}

// How fast a poller (SPOOLRD P, int 16h 01h until a key waits, then 00h)
// gets its keys: 200 without a wait, then 500 after a matched wait, the
// first and last key's tick of each in T1.BIN and T2.BIN; and how soon a
// handle read of standard input (SPOOLRD S) has its line of 60 keys, in
// T3.BIN.
const int kPollerKeys = 200;
const int kPollerKeysAfterAWait = 500;
inline std::vector<std::pair<std::string, std::string>> poller_rate_files() {
  std::string keys;
  for (int i = 0; i < kPollerKeysAfterAWait; ++i) keys += static_cast<char>('a' + i % 26);
  return {{"M.DAT", spool_macro_of(installer_answers(20))},
          {"W.DAT", "`SPOOL F1,5461,3,Go!`" + spool_macro_of(keys)},
          {"L.DAT", spool_macro_of(std::string(59, 'x') + "\r")}};
}
inline std::vector<std::string> poller_rate_commands() {
  return {"KEYSPOOL M.DAT > NUL", "SPOOLRD P 200 P1.BIN", "copy TICKS.BIN T1.BIN > NUL", "KEYSPOOL /U > NUL",
          "KEYSPOOL W.DAT > NUL", "echo Go!", "SPOOLRD P 500 P2.BIN", "copy TICKS.BIN T2.BIN > NUL",
          "KEYSPOOL /U > NUL", "KEYSPOOL L.DAT > NUL", "SPOOLRD S 60 S.BIN", "copy TICKS.BIN T3.BIN > NUL",
          "KEYSPOOL /U > NUL"};
}
// The ticks from word from to word to of a TICKS.BIN (0 the start, 1 the
// first key, 2 the last), -1 when it is no such file.
inline int ticks_of(const std::string& bytes, size_t from = 1, size_t to = 2) {
  if (bytes.size() != 6) return -1;
  auto word = [&](size_t at) {
    return static_cast<uint16_t>(static_cast<uint8_t>(bytes[2 * at]) | static_cast<uint8_t>(bytes[2 * at + 1]) << 8);
  };
  return static_cast<uint16_t>(word(to) - word(from));
}
// "" when both runs were as fast as a poller must get its keys (9 a second
// or more without a wait, 500 in at most 60 ticks after one); the rates go
// to log.
template <typename Bench>
std::string poller_rate_problem(Bench& bench, std::ostream& log) {
  int without = ticks_of(bench.get("T1.BIN"));
  int after = ticks_of(bench.get("T2.BIN"));
  int line = ticks_of(bench.get("T3.BIN"), 0, 2);
  log << "poller without a wait: " << kPollerKeys - 1 << " keys in " << without << " ticks; after a wait: "
      << kPollerKeysAfterAWait - 1 << " keys in " << after << " ticks; a line of 60 through int 21h 3Fh in "
      << line << " ticks\n";
  std::string problem;
  if (without < 0 || (kPollerKeys - 1) * 182 < without * 90) problem += "fewer than 9 keys a second without a wait; ";
  if (after < 0 || after > 60) problem += "more than 60 ticks for 500 keys after a wait; ";
  if (line < 0 || line > 10) problem += "more than 10 ticks for a line of 60 through int 21h 3Fh; ";
  return problem;
}

// SPOOLRD A: two questions, each answered after a flush that comes once
// it shows; every key read, so KEYSPOOL alone says 0 keys left.
inline SpoolScene flush_scene(const char* name, const std::string& kind, bool bios) {
  std::string answers = "ann\rrome\r";
  return {name,
          {{"M.DAT", spool_macro_of(answers) + "`SPOOL F1,5461,11,Question 1: F5,5461,11,Question 2:`"}},
          {"KEYSPOOL M.DAT > NUL", "SPOOLRD A" + kind + " 9", "KEYSPOOL > ST.TXT"},
          {{"KEYS.BIN", key_word_file(bios ? handed_words(answers) : plain_words(answers))},
           {"ST.TXT", "KEYSPOOL is resident, 0 keys left.\r\n"}},
          {},
          {}};
}

// SPOOLRD M: a menu emptying the keyboard buffer before each key.
inline SpoolScene menu_scene(const char* name, const std::string& kind, bool bios) {
  return {name,
          {{"M.DAT", std::string(1, '\0') + "P`" + std::string(1, '\0') + "P`\r``SPOOL F1,5461,17,Select an option:`"}},
          {"KEYSPOOL M.DAT > NUL", "SPOOLRD M" + kind + " 3"},
          {{"KEYS.BIN", key_word_file({0x5000, 0x5000, static_cast<uint16_t>(bios ? 0x1C0D : 0x0D)})}},
          {},
          {}};
}

// SPOOLRD R and C: the same prompt again, each time answered.
inline SpoolScene again_scene(const char* name, const std::string& mode) {
  return {name,
          {{"M.DAT", "y`\r`n`\r``SPOOL F1,5461,7,Again?  F3,5461,7,Again? `"}},
          {"KEYSPOOL M.DAT > NUL", "SPOOLRD " + mode + " 4", "KEYSPOOL > ST.TXT"},
          {{"KEYS.BIN", key_word_file(handed_words("y\rn\r"))}, {"ST.TXT", "KEYSPOOL is resident, 0 keys left.\r\n"}},
          {},
          {}};
}

inline const std::vector<SpoolScene>& spool_scenes() {
  static const std::vector<uint16_t> scan_codes = {0x1C0D, 0x011B, 0x0F09, 0x0E08, 0x1E61, 0x1E41,
                                                   0x0231, 0x3920, 0x1E01, 0x0082, 0x3B00};
  static const std::vector<SpoolScene> scenes = {
      {"ProbeInstallerCheckingEscByBios", {{"M.DAT", probe_installer_macro()}},
       {"KEYSPOOL M.DAT > NUL", "SPOOLRD I 16"},
       {{"KEYS.BIN", key_word_file(handed_words(probe_installer_answers()))}}, {}, {}},
      {"ProbeInstallerCheckingEscByDos", {{"M.DAT", probe_installer_macro()}},
       {"KEYSPOOL M.DAT > NUL", "SPOOLRD J 16"},
       {{"KEYS.BIN", key_word_file(handed_words(probe_installer_answers()))}}, {}, {}},
      {"ProbeInstallerCallingInt28h", {{"M.DAT", probe_installer_macro()}},
       {"KEYSPOOL M.DAT > NUL", "SPOOLRD K 16"},
       {{"KEYS.BIN", key_word_file(handed_words(probe_installer_answers()))}}, {}, {}},
      {"APollerOnceInTwoTicks", {{"M.DAT", "1`2`3`4`5``SPOOL F1,5461,5,Menu:`"}},
       {"KEYSPOOL M.DAT > NUL", "echo Menu:", "SPOOLRD T 5"}, {{"KEYS.BIN", key_word_file(handed_words("12345"))}}, {},
       {}},
      {"AWaitThatRunsOut", {{"M.DAT", "a`b`c``SPOOL F3,36,6,NEVER!`"}},
       {"KEYSPOOL M.DAT > NUL", "SPOOLRD B 2 AB.BIN", "SPOOLRD Z 1 Z.BIN", "echo NEVER!", "SPOOLRD Z 1 Z2.BIN",
        "KEYSPOOL > ST.TXT", "if errorlevel 4 echo four>FOUR.TXT"},
       {{"AB.BIN", key_word_file(handed_words("ab"))},
        {"Z.BIN", ""},
        {"Z2.BIN", ""},
        {"ST.TXT", "KEYSPOOL is resident, feeding stopped: \"NEVER!\" did not show before key 3, 1 key left.\r\n"}},
       {"FOUR.TXT"}, {}},
      {"ExitCodesThreeAndZero", {{"M.DAT", "a`b`"}},
       {"KEYSPOOL M.DAT > NUL", "KEYSPOOL > S3.TXT", "if errorlevel 3 echo three>THREE.TXT", "SPOOLRD B 2",
        "KEYSPOOL > S0.TXT", "if errorlevel 1 goto end", "echo zero>ZERO.TXT", ":end"},
       {{"S3.TXT", "KEYSPOOL is resident, 2 keys left.\r\n"}, {"S0.TXT", "KEYSPOOL is resident, 0 keys left.\r\n"}},
       {"THREE.TXT", "ZERO.TXT"}, {}},
      {"ScanCodesOfAKeymacroFileAndARecordedOne",
       {{"R.DAT", std::string("\r`\x1b`\t`\b`a`A`1` `\x01`\x82`\0;`", 33)}},
       {"KEYMACRO M.DAT /S Enter Esc Tab Backspace a A 1 \" \" Ctrl+A code:82 F1", "KEYSPOOL M.DAT > NUL",
        "SPOOLRD E 11 M.BIN", "KEYSPOOL /U > NUL", "KEYSPOOL R.DAT > NUL", "SPOOLRD E 11 R.BIN"},
       {{"M.BIN", key_word_file(scan_codes)}, {"R.BIN", key_word_file(scan_codes)}}, {}, {}},
      {"AnInt1ChHookThatDoesNotPassTheTickOn", {{"M.DAT", "a`b`c``SPOOL W2,9 W3,9`"}},
       {"KEYSPOOL M.DAT > NUL", "HOOK1C", "SPOOLRD B 3"}, {{"KEYS.BIN", key_word_file(handed_words("abc"))}}, {}, {}},
      {"TheReloadOfAStoppedCopy", {{"M.DAT", spool_macro_of(installer_answers(3))}, {"N.DAT", "x`y`z`"}},
       {"KEYSPOOL M.DAT > NUL", "SPOOLRD B 3", "HOOK16", "KEYSPOOL /U > NUL", "KEYSPOOL N.DAT > RE.TXT",
        "SPOOLRD B 3 N.BIN"},
       {{"RE.TXT", "KEYSPOOL is resident, 3 keys left.\r\n"}, {"N.BIN", key_word_file(handed_words("xyz"))}}, {}, {}},
      // A flush after the question shows, each way; every key counted read.
      flush_scene("AFlushAfterTheQuestionByBiosReads", "B", true),
      flush_scene("AFlushAfterTheQuestionByEnhancedReads", "E", true),
      flush_scene("AFlushAfterTheQuestionByKbhitAndGetch", "D", false),
      flush_scene("AFlushAfterTheQuestionByDosFunction0Ch", "X", false),
      menu_scene("AMenuFlushingBeforeEachBiosRead", "B", true),
      menu_scene("AMenuFlushingBeforeEachEnhancedRead", "E", true),
      menu_scene("AMenuFlushingBeforeEachGetch", "D", false),
      menu_scene("AMenuReadingEachKeyByDosFunction0Ch", "X", false),
      again_scene("TheSamePromptAskedAgainOnTheNextLine", "R"),
      again_scene("TheSamePromptAskedAgainAfterAScreenClear", "C"),
      // The listing, a batch ECHO and KEYSPOOL's own state line show the
      // text before the question: a poller gets nothing until it shows.
      {"OldTextOnTheScreenNeverMeetsTheWait", {{"M.DAT", "C`:`\\`A`P`P`\r``SPOOL F1,5461,10,Directory:`"}},
       {"KEYMACRO M.DAT", "echo Answer Directory: with C:\\APP", "KEYSPOOL M.DAT", "KEYSPOOL", "SPOOLRD Z 1 Z.BIN",
        "echo Directory:", "SPOOLRD B 7"},
       {{"Z.BIN", ""}, {"KEYS.BIN", key_word_file(handed_words("C:\\APP\r"))}}, {}, {}},
      // KEYSPOOL's state line printed while timer ticks come, with
      // programs run between: still no key until the question shows.
      {"TheStateLineAndProgramsBetweenNeverMeetTheWait", {{"M.DAT", "C`:`\\`A`P`P`\r``SPOOL F1,5461,10,Directory:`"}},
       {"KEYMACRO M.DAT", "echo Answer Directory: with C:\\APP", "KEYSPOOL M.DAT", "VIDDUMP V1.BIN", "KEYSPOOL",
        "VIDDUMP V2.BIN", "KEYSPOOL > NUL", "SPOOLRD Z 1 Z.BIN", "echo Directory:", "SPOOLRD B 7"},
       {{"Z.BIN", ""}, {"KEYS.BIN", key_word_file(handed_words("C:\\APP\r"))}}, {}, {}},
      // A batch file that echoes its commands shows the wait's text in the
      // KEYMACRO line before KEYSPOOL loads: old text too.
      {"ABatchFileThatEchoesItsCommands", {},
       {"echo on", "KEYMACRO M.DAT /S WaitFor:\"Directory:\" \"C:\\APP\" Enter", "KEYSPOOL M.DAT",
        "SPOOLRD Z 1 Z.BIN", "@echo off", "echo Directory:", "SPOOLRD B 7"},
       {{"Z.BIN", ""}, {"KEYS.BIN", key_word_file(handed_words("C:\\APP\r"))}}, {}, {}},
      // A key found by a peek and left in the ring is handed out, not
      // read; KEYSPOOL /U takes it back.
      {"TheStatusAfterAPartlyReadMacroAndTheRingAfterRemoval", {{"M.DAT", "a`b`c`d`e`"}},
       {"KEYSPOOL M.DAT > NUL", "SPOOLRD B 3", "SPOOLRD U 1", "KEYSPOOL > ST.TXT", "KEYSPOOL /U > NUL",
        "SPOOLRD Z 1 Z.BIN"},
       {{"ST.TXT", "KEYSPOOL is resident, 1 key not read, 1 key left.\r\n"}, {"Z.BIN", ""}}, {}, {}},
      // The key before a wait that runs out goes back out of the ring.
      {"TheRingAfterATimeOut", {{"M.DAT", "a`b``SPOOL F2,2,5,NEVER`"}},
       {"KEYSPOOL M.DAT > NUL", "SPOOLRD U 1", "SPOOLRD Z 1 Z.BIN", "KEYSPOOL > ST.TXT"},
       {{"Z.BIN", ""},
        {"ST.TXT", "KEYSPOOL is resident, feeding stopped: \"NEVER\" did not show before key 2, 1 key left.\r\n"}},
       {}, {}},
      // OnTimeout: Esc ends a program whose question never shows.
      {"OnTimeoutKeysEndAProbe", {{"M.DAT", "a`b``SPOOL F2,18,5,NEVER T3`\x1b`"}},
       {"KEYSPOOL M.DAT > NUL", "SPOOLRD B 2", "KEYSPOOL > ST.TXT", "if errorlevel 4 echo four>FOUR.TXT"},
       {{"KEYS.BIN", key_word_file(handed_words("a\x1b"))},
        {"ST.TXT", "KEYSPOOL is resident, feeding stopped: \"NEVER\" did not show before key 2, 1 key left.\r\n"}},
       {"FOUR.TXT"}, {}},
      // The manual's checked install (manual_install_commands), SETUP a
      // probe that asks its question and empties the keyboard buffer
      // after it; nothing of the macro is left in the ring.
      {"TheManualsCheckedInstall", {}, manual_install_commands(),
       {{"RESULT.TXT", "Every answer given.\r\n"}, {"KEYS.BIN", key_word_file(handed_words("C:\\APP\r"))},
        {"Z.BIN", ""}},
       {}, {}},
  };
  return scenes;
}

// One memory block of MCBDUMP's list.
struct MemoryBlock {
  uint16_t segment, owner, paragraphs;
  std::string name;
};

inline std::vector<MemoryBlock> memory_blocks(const std::string& bytes) {
  std::vector<MemoryBlock> blocks;
  auto word = [&](size_t at) {
    return static_cast<uint16_t>(static_cast<uint8_t>(bytes[at]) | static_cast<uint8_t>(bytes[at + 1]) << 8);
  };
  for (size_t i = 0; i + 16 <= bytes.size(); i += 16) {
    std::string name = bytes.substr(i + 8, 8);
    name = name.substr(0, name.find('\0'));
    blocks.push_back({word(i), word(i + 2), word(i + 4), name});
  }
  return blocks;
}

// What a resident KEYSPOOL may keep for a macro whose slots and texts take
// slot_bytes (2 bytes a key and a pause, a wait's text and 4): one block of
// its own, at most kResidentMostBytes and those, and no other block (its
// environment freed, and the head of its program segment prefix: a free
// block may keep the name). "" when the list shows that, else what is
// wrong.
// The build says how much its KEYSPOOL keeps at most (its resident budget,
// the paragraph rounding included): within the 1,280 bytes the manual
// gives, for the programs as shipped.
#ifdef KEYSPOOL_RESIDENT_MOST
const int kResidentMostBytes = KEYSPOOL_RESIDENT_MOST;
#else
const int kResidentMostBytes = 1280;
#endif
inline std::string resident_block_problem(const std::vector<MemoryBlock>& blocks, int slot_bytes) {
  int kept = 0;
  for (const MemoryBlock& b : blocks) {
    if (b.name != "KEYSPOOL" || b.owner == 0) continue;
    ++kept;
    if (b.owner != b.segment) return "the KEYSPOOL block is not its own";
    if (b.paragraphs * 16 > kResidentMostBytes + slot_bytes)
      return "KEYSPOOL keeps " + std::to_string(b.paragraphs * 16) + " bytes";
    for (const MemoryBlock& other : blocks)
      if (other.owner == b.segment && other.segment != b.segment) return "KEYSPOOL keeps a second block";
  }
  return kept == 1 ? "" : std::to_string(kept) + " KEYSPOOL blocks";
}

// The bytes of KEYSPOOL's block in a list, 0 when it has none.
inline int resident_block_bytes(const std::vector<MemoryBlock>& blocks) {
  for (const MemoryBlock& b : blocks)
    if (b.name == "KEYSPOOL" && b.owner != 0) return b.paragraphs * 16;
  return 0;
}

// 20 keys with this many waits before them (10 characters each), and the
// bytes their slots and texts take: how the resident block grows by its
// waits alone.
struct WaitsMacro {
  int waits;
  std::string file;
  int slot_bytes;
};
inline WaitsMacro waits_macro(int waits) {
  std::string trailer = "`SPOOL";
  for (int w = 0; w < waits; ++w) trailer += " F" + std::to_string(w + 1) + ",5461,10,Question" + std::to_string(w % 10) + ":";
  return {waits, spool_macro_of("abcdefghijklmnopqrst") + (waits ? trailer + "`" : ""), 2 * 20 + waits * (10 + 4)};
}
inline std::vector<WaitsMacro> waits_macros() { return {waits_macro(0), waits_macro(3), waits_macro(20)}; }

// Puts each of waits_macros() on a bench as Wn.DAT; the commands load each
// in turn, list the memory blocks into Wn.BIN and remove it.
template <typename Bench>
std::vector<std::string> put_waits_macros(Bench& bench) {
  std::vector<std::string> commands;
  for (const WaitsMacro& m : waits_macros()) {
    std::string n = std::to_string(m.waits);
    bench.put("W" + n + ".DAT", m.file);
    for (const std::string& line : {"KEYSPOOL W" + n + ".DAT > NUL", "MCBDUMP W" + n + ".BIN", std::string("KEYSPOOL /U > NUL")})
      commands.push_back(line);
  }
  return commands;
}

// What those lists show against the limit, "" when each block keeps within
// it; the block sizes go to log.
template <typename Bench>
std::string waits_blocks_problem(Bench& bench, std::ostream& log) {
  std::string problems;
  for (const WaitsMacro& m : waits_macros()) {
    std::vector<MemoryBlock> blocks = memory_blocks(bench.get("W" + std::to_string(m.waits) + ".BIN"));
    std::string problem = resident_block_problem(blocks, m.slot_bytes);
    if (!problem.empty()) problems += std::to_string(m.waits) + " waits: " + problem + "; ";
    log << "resident block with " << m.waits << " waits: " << resident_block_bytes(blocks) << " bytes\n";
  }
  return problems;
}

#endif
