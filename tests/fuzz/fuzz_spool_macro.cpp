// A spool macro file's bytes through KEYSPOOL: it either refuses the file
// (exit code 1, nothing resident) or goes resident, and then a program
// that shows each wait's text as it is waited for and polls int 16h 11h
// (reading with 10h) gets every key it reported, within the pauses' and
// waits' ticks, with KEYFEED's keys of the same file in front of them: up
// to the first backquote key, what KEYSPOOL hands out is what KEYFEED
// would have loaded (with the US scan codes KEYSPOOL adds), whatever
// pauses and waits the trailer holds.
#include <vector>

#include "keyboard/us_scan_codes.h"
#include "keyspool/feeder.h"
#include "keyspool/feeder_slots.h"
#include "keyspool/keyspool.h"
#include "macro/macro_text.h"
#include "sim/sim_spool.h"
#include "tests/fuzz/fuzz_support.h"

// KEYFEED's key string as key words, pairs joined as the fill joins them.
static std::vector<uint16_t> keyfeed_keys(const std::string& file) {
  static ByteBuffer<32767> key_string;
  key_string.reset();
  uint16_t length = static_cast<uint16_t>(file.size() > 32766 ? 32766 : file.size());
  macro_to_key_string(ByteView{reinterpret_cast<const uint8_t*>(file.data()), length}, key_string.string);
  std::vector<uint16_t> words;
  const ByteString& s = key_string.string;
  for (uint16_t i = 0; i < s.length; ++i) {
    if (s.data[i] != 0x00) {
      words.push_back(s.data[i]);
    } else if (i + 1 < s.length) {
      words.push_back(static_cast<uint16_t>(s.data[++i] << 8));
    }
  }
  return words;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string file(reinterpret_cast<const char*>(data), size);
  sim_reset();
  sim_spool_reset();
  sim_add_file("SPOOL.DAT", file);
  sim_set_command_tail("SPOOL.DAT");
  int code = fuzz_run(keyspool_main);
  if (code == 1) {
    if (sim_spool.resident) fuzz_fail("refused the file but stayed resident");
    return 0;
  }
  if (code != 0 || !sim_spool.resident) fuzz_fail("ended with " + std::to_string(code) + " without going resident");
  uint16_t keys = feeder.keys_left;
  if (keys == 0) fuzz_fail("resident with no keys");
  long pauses = 0;
  for (uint16_t at = kSimMemoryAt; at < feeder.end; at = static_cast<uint16_t>(at + 2)) {
    uint16_t slot = static_cast<uint16_t>(sim_resident_byte(at) | sim_resident_byte(static_cast<uint16_t>(at + 1)) << 8);
    pauses += feeder_hold_ticks(slot);
  }
  sim_spool.watchdog_ticks = 4L * keys + 10 + (pauses < 70000 ? pauses : 70000);
  std::vector<uint16_t> got;
  uint16_t shown_wait = 0;
  int waits_shown = 0;
  std::string text;
  int copies = 0;
  try {
    while (got.size() < keys) {
      // Each wait's text shows anew (a wait is met only by text it did not
      // see before): on a fresh screen of a character the text does not
      // hold, below a row of its own number; then on one more row each
      // tick, so that the rows showing it outnumber those of any screen
      // before (the same number of rows with other contents is new text
      // too, but an 11-bit hash of them may equal the old one's).
      if (feeder.wait_length != 0 && feeder.text != shown_wait) {
        text.clear();
        for (uint8_t i = 0; i < feeder.wait_length; ++i)
          text += static_cast<char>(sim_resident_byte(static_cast<uint16_t>(feeder.text + i)));
        uint8_t fill = 0xB0;
        while (text.find(static_cast<char>(fill)) != std::string::npos) ++fill;
        sim.cells.assign(sim.cells.size(), static_cast<uint16_t>(0x0700 | fill));
        sim_show_text(0, 0, "#" + std::to_string(++waits_shown));
        sim_show_text(1, 0, text);
        copies = 1;
        shown_wait = feeder.text;
      }
      if (feeder.stopped) fuzz_fail("the feeding stopped with the wait's text on the screen");
      if (sim_int16_peek(0x11)) {
        got.push_back(sim_int16_read(0x10));
      } else {
        sim_tick();
        if (feeder.wait_length != 0 && feeder.text == shown_wait && copies < 24) sim_show_text(++copies, 0, text);
      }
    }
  } catch (const SimHang& hang) {
    fuzz_fail(std::string("a reader waits for a key that never comes: ") + hang.what());
  }
  if (feeder.keys_left != 0) fuzz_fail("keys left after reading them all");
  std::vector<uint16_t> fed = keyfeed_keys(file);
  size_t i = 0;
  for (; i < got.size() && i < fed.size() && got[i] != us_key_word(0x0060) && got[i] != 0x6000; ++i)
    if (got[i] != us_key_word(fed[i])) fuzz_fail("key " + std::to_string(i + 1) + " is not KEYFEED's");
  if (i == got.size() && fed.size() > i) fuzz_fail("fewer keys than KEYFEED loads");
  return 0;
}
