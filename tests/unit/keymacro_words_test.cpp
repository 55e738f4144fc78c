// KEYMACRO.COM's answers to the words a new user gets wrong first, on the
// simulated PC: the nearest key name, the times of waits and timeouts, the
// refusals of a spool macro's last words, and a script's refusal naming
// its word as well as its line.
#include "tests/expectations/keymacro_words.h"
#include "tests/unit/bench.h"

namespace {

const std::string kCrLf = "\r\n";

using KeymacroWords = SimTest;

// A refused word: its one line, exit code 1, and the file as it was.
void expect_refused(const std::string& tail, const std::string& refusal) {
  sim_reset();
  sim_add_file("M.DAT", "old`");
  EXPECT_EQ(run_keymacro(tail), 1) << tail;
  EXPECT_EQ(sim.stderr_bytes, refusal + kCrLf) << tail;
  EXPECT_EQ(sim.stdout_bytes, "") << tail;
  EXPECT_EQ(sim_file_bytes("M.DAT"), "old`") << tail;
}

TEST_F(KeymacroWords, AnUnknownNameGetsTheNearestKeyNameOrTheUsage) {
  for (const WordRow& r : unknown_word_rows()) {
    expect_refused("M.DAT a " + r.word, r.refusal);
    expect_refused("M.DAT /S a " + r.word + " b", r.refusal);
  }
}

// The listing of what was written, from KEYSPOOL's part on.
std::string spool_listing() {
  sim.stdout_bytes.clear();
  EXPECT_EQ(run_keymacro("M.DAT"), 0) << sim.stderr_bytes;
  size_t at = sim.stdout_bytes.find("KEYSPOOL plays");
  return at == std::string::npos ? "" : sim.stdout_bytes.substr(at);
}

TEST_F(KeymacroWords, WaitsAndTimeoutsTakeTicksOrATimeRoundedUpToTicks) {
  for (const TimeRow& r : time_rows()) {
    SCOPED_TRACE(r.time);
    if (r.ticks == 0) {
      expect_refused("M.DAT /S a Wait:" + r.time + " b", "Wait:" + r.time + ": " + kTimeRefusal);
      expect_refused("M.DAT /S Timeout:" + r.time + " WaitFor:\"x\" b", "Timeout:" + r.time + ": " + kTimeRefusal);
      continue;
    }
    sim_reset();
    ASSERT_EQ(run_keymacro("M.DAT /S a Wait:" + r.time + " b"), 0) << sim.stderr_bytes;
    EXPECT_NE(spool_listing().find(kCrLf + "    Wait:" + std::to_string(r.ticks) + kCrLf + " 2  b"), std::string::npos);
    sim_reset();
    ASSERT_EQ(run_keymacro("M.DAT /S Timeout:" + r.time + " WaitFor:\"x\" b"), 0) << sim.stderr_bytes;
    // The listing shows a timeout only where it is not the 5 minutes each
    // wait has unless told.
    std::string timeout = r.ticks == 5461 ? "" : "    Timeout:" + std::to_string(r.ticks) + kCrLf;
    EXPECT_NE(spool_listing().find(kCrLf + timeout + "    WaitFor:\"x\"" + kCrLf), std::string::npos);
  }
}

// The rounding is never shorter than the time and less than a tick longer.
TEST(WaitTimes, AreTheFewestTicksThatLastAsLong) {
  for (const TimeRow& r : time_rows()) {
    if (r.ticks == 0) continue;
    std::string t = r.time;
    for (char& c : t) c = static_cast<char>(tolower(c));
    double unit = t.find("ms") != std::string::npos ? 0.001
                  : t.back() == 'm'                  ? 60
                  : t.back() == 's'                  ? 1
                                                     : 0;
    if (unit == 0) continue;
    double seconds = atof(r.time.c_str()) * unit;
    EXPECT_GE(r.ticks * 65536.0 / 1193182, seconds - 1e-9) << r.time;
    EXPECT_LT((r.ticks - 1) * 65536.0 / 1193182, seconds) << r.time;
  }
}

TEST_F(KeymacroWords, ASpoolMacroEndsWithAKeyAfterItsLastTimeout) {
  for (const WordRow& r : spool_end_rows()) {
    if (!r.refusal.empty()) {
      expect_refused("M.DAT /S " + r.word, r.refusal);
      continue;
    }
    sim_reset();
    EXPECT_EQ(run_keymacro("M.DAT /S " + r.word), 0) << r.word << ": " << sim.stderr_bytes;
  }
}

// A script's refusal names its line and the word on it, as the command
// line's names the word.
TEST_F(KeymacroWords, AScriptsRefusalNamesTheLineAndTheWord) {
  const struct {
    std::string script;
    std::string refusal;
  } cases[] = {
      {"a b c Bogus d e f\r\n", "S.TXT line 1: Bogus: unknown key, see KEYMACRO ?"},
      {"a\r\n\r\nb Entr\r\n", "S.TXT line 3: Entr: unknown key, did you mean Enter?"},
      {"a Wait:2x b\r\n", "S.TXT line 1: Wait:2x: " + std::string(kTimeRefusal)},
      {"a\r\nTimeout:9\r\n", "S.TXT line 2: Timeout:9: needs a key after it"},
      // A long word is quoted by its first 40 bytes.
      {"a " + std::string(45, 'x') + "\r\n", "S.TXT line 1: " + std::string(40, 'x') + "...: " + kUsagePointer},
  };
  for (const auto& c : cases) {
    sim_reset();
    sim_add_file("S.TXT", c.script);
    sim_add_file("M.DAT", "old`");
    EXPECT_EQ(run_keymacro("M.DAT /S @S.TXT"), 1);
    EXPECT_EQ(sim.stderr_bytes, c.refusal + kCrLf);
    EXPECT_EQ(sim_file_bytes("M.DAT"), "old`");
  }
}

// A file written is said in one line on standard output: its name as
// given and the count of its keys; a refusal says nothing there.
TEST_F(KeymacroWords, AWrittenFileIsSaidInOneLine) {
  const struct {
    std::string tail;
    std::string said;
  } cases[] = {
      {"M.DAT a", "M.DAT: 1 key"},
      {"m.dat a b", "m.dat: 2 keys"},
      {"M.DAT \"\"", "M.DAT: 0 keys"},
      {"M.DAT \"abcdefghijklmno\"", "M.DAT: 15 keys"},
      {"M.DAT /S a Wait:2s b WaitFor:\"x\" c OnTimeout: Esc", "M.DAT: 4 keys"},
      {"M.DAT /S \"" + std::string(100, 'a') + "\"", "M.DAT: 100 keys"},
  };
  for (const auto& c : cases) {
    sim_reset();
    EXPECT_EQ(run_keymacro(c.tail), 0) << c.tail << ": " << sim.stderr_bytes;
    EXPECT_EQ(sim.stdout_bytes, c.said + kCrLf) << c.tail;
    EXPECT_EQ(sim.stderr_bytes, "") << c.tail;
  }
  // After the warnings, on standard error, of keys a basic BIOS drops.
  sim_reset();
  EXPECT_EQ(run_keymacro("M.DAT a F11"), 0);
  EXPECT_EQ(sim.stdout_bytes, "M.DAT: 2 keys" + kCrLf);
  EXPECT_EQ(sim.stderr_bytes, "F11: warning: programs that read keys the old way never see it" + kCrLf);
  // A refusal, and a listing, have no such line.
  expect_refused("M.DAT a Bogus", "Bogus: unknown key, see KEYMACRO ?");
  sim.stdout_bytes.clear();
  EXPECT_EQ(run_keymacro("M.DAT"), 0);
  EXPECT_EQ(sim.stdout_bytes.find("M.DAT:"), std::string::npos) << sim.stdout_bytes;
}

}  // namespace
