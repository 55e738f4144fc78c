// Keys typed on DOSBox's keyboard, where the keyboard path is the point:
// X key events become scan codes through the BIOS keyboard interrupt, and
// the extended keys, Alt and Ctrl combinations and the help page's key wait
// must come through it as the programs expect. Each key is pressed only
// once the KEYPLAY probe has written the screen of the program waiting for
// it, so a busy host can delay keys but not drop, merge or reorder them.
#include <gtest/gtest.h>

#include "tests/e2e/dosbox_bench.h"
#include "tests/expectations/help_pages.h"
#include "tests/expectations/recording_screen.h"

namespace {

// The 1-based row of a KEYWAIT file (text page 0), trailing blanks removed.
std::string wait_screen_row(const std::string& page, int row) {
  std::string s;
  for (size_t c = 0; c < 80; ++c) s += page.at(static_cast<size_t>(row - 1) * 160 + 2 * c);
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// Typing steps that press each key once KEYPLAY's wait for it shows.
std::vector<TypingStep> keys_on_their_waits(const std::vector<std::string>& x_names) {
  std::vector<TypingStep> steps;
  for (size_t k = 0; k < x_names.size(); ++k) {
    steps.push_back(wait_for_file(key_wait_file(static_cast<int>(k + 1))));
    steps.push_back(press_keys(x_names[k]));
  }
  return steps;
}

class KeyboardInDosbox : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string missing = DosBench::missing_tools(true);
    if (!missing.empty()) GTEST_SKIP() << missing;
  }
};

// KEYTAPER records what the BIOS makes of each key: the character of a
// shifted or Ctrl key, the scan code of an extended key or an Alt
// combination. Before each key the screen already shows all the keys
// before it.
TEST_F(KeyboardInDosbox, KeytaperRecordsKeysAsTheBiosDeliversThem) {
  const struct {
    const char* x_name;
    int code;
  } keys[] = {
      {"F1", -59},        {"shift+F2", -85}, {"Up", -72},     {"ctrl+Left", -115}, {"Delete", -83},
      {"alt+x", -45},     {"ctrl+a", 1},     {"shift+b", 66}, {"Home", -71},       {"alt+F4", -107},
  };
  std::vector<uint16_t> script = text_keys("kb.dat");
  script.push_back(0x1C0D);
  std::vector<std::string> x_names;
  std::string macro;
  for (const auto& k : keys) {
    script.push_back(kKeyFromKeyboard);
    x_names.push_back(k.x_name);
    if (k.code <= 0) macro += '\0';
    macro += static_cast<char>(k.code < 0 ? -k.code : k.code);
    macro += '`';
  }
  script.push_back(0x297E);
  DosBench bench;
  bench.put("PLAY.KEY", key_script(script));
  ASSERT_EQ(bench.run({"KEYPLAY", "KEYTAPER", "VIDDUMP"}, keys_on_their_waits(x_names)), 0);
  EXPECT_EQ(bench.get("KB.DAT"), macro);

  ExpectedScreen screen = expected_recording_start("kb.dat", false);
  std::string shown;
  for (size_t k = 0; k <= std::size(keys); ++k) {
    if (k > 0) {
      expect_key_shown(screen, static_cast<int>(k), keys[k - 1].code);
      shown += macro.substr(shown.size(), keys[k - 1].code <= 0 ? 3 : 2);
      expect_macro_text_shown(screen, shown);
    }
    if (k == std::size(keys)) break;
    SCOPED_TRACE("waiting for key " + std::to_string(k + 1));
    std::string page = bench.get(key_wait_file(static_cast<int>(k + 1)));
    ASSERT_EQ(page.size(), 4000u);
    for (int row = 1; row <= 25; ++row) EXPECT_EQ(wait_screen_row(page, row), screen.row(row)) << "row " << row;
  }
  expect_completion(screen, "kb.dat");
  VideoImage video(bench.get("VID.BIN"));
  ASSERT_TRUE(video.complete());
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(video.trimmed_row(0, row), screen.row(row)) << "row " << row;
}

// The help's key wait shows the usage page until a key is typed and takes
// that key whole, an extended key or an Alt combination too: nothing is
// left for the next program.
TEST_F(KeyboardInDosbox, HelpPagesWaitForAKeyTypedOnTheKeyboard) {
  DosBench bench;
  bench.put("PLAY.KEY", key_script({kKeyFromKeyboard, kKeyFromKeyboard}));
  ASSERT_EQ(bench.run({"KEYPLAY", "KEYFEED ?", "KEYTAPER ?", "VIDDUMP", "KEYREAD"}, keys_on_their_waits({"F1", "alt+x"})),
            0);
  const std::vector<std::string>* usage_pages[] = {&expected_keyfeed_usage_page(), &expected_keytaper_usage_page()};
  for (int n = 1; n <= 2; ++n) {
    SCOPED_TRACE(n == 1 ? "KEYFEED" : "KEYTAPER");
    std::string page = bench.get(key_wait_file(n));
    ASSERT_EQ(page.size(), 4000u);
    const std::vector<std::string>& usage = *usage_pages[n - 1];
    for (size_t i = 0; i < usage.size(); ++i) {
      std::string line = usage[i];
      while (!line.empty() && line.back() == ' ') line.pop_back();
      EXPECT_EQ(wait_screen_row(page, static_cast<int>(i + 1)), line) << "usage row " << i + 1;
    }
  }
  VideoImage video(bench.get("VID.BIN"));
  ASSERT_TRUE(video.complete());
  std::vector<std::string> notice = source_text_lines("common/notice_terms.txt");
  EXPECT_EQ(video.trimmed_row(0, 2), notice.at(0));
  EXPECT_FALSE(bench.exists(key_wait_file(3)));
  EXPECT_EQ(bench.get("KEYS.BIN"), "");
}

}  // namespace
