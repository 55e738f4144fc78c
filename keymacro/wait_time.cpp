#include "keymacro/wait_time.h"

#include "macro/spool_slots.h"

// The timer ticks 1193182 / 65536 times a second: 18 whole ticks and
// 13534 / 65536 of one.
const uint32_t kWholeTicksASecond = 18;
const uint32_t kTickPartsASecond = 13534;

// Kept out of line: Wait and Timeout share it.
__attribute__((noinline)) uint16_t read_wait_ticks(ByteView text, uint16_t at) {
  // The number: 1 to kPauseMaxTicks in every form.
  uint32_t n = 0;
  uint16_t start = at;
  for (; at < text.length; ++at) {
    uint8_t d = static_cast<uint8_t>(text.data[at] - '0');
    if (d > 9) break;
    n = n * 10 + d;
    if (n > kPauseMaxTicks) return 0;
  }
  uint16_t rest = static_cast<uint16_t>(text.length - at);
  if (at == start || rest > 2) return 0;
  uint32_t ticks = n;
  if (rest != 0) {
    // Seconds (per 1) or milliseconds (per 1000); minutes are 60 seconds.
    // Up to 65535 seconds, so that no product below passes 32 bits.
    uint8_t last = text.data[text.length - 1] | 0x20;
    uint16_t per = 1;
    if (rest == 2) {
      if ((text.data[at] | 0x20) != 'm') return 0;
      per = 1000;
    } else if (last == 'm') {
      ticks *= 60;
      last = 's';
    }
    if (last != 's' || ticks > 0xFFFF) return 0;
    // ticks * 1193182 / 65536 is ticks * 18 and ticks * 13534 / 65536,
    // rounded up; then divided by per, rounded up.
    ticks = (ticks * kWholeTicksASecond + ((ticks * kTickPartsASecond + 0xFFFF) >> 16) + per - 1) / per;
  }
  return ticks > kPauseMaxTicks ? 0 : static_cast<uint16_t>(ticks);
}
