#include "macro/playable_name.h"

#include "services/file_probe.h"

bool keyfeed_can_play(ByteView name) {
  static const char kUnplayable[] = "/?* ";
  if (name.length > kProbeNameMaxBytes) return false;
  for (uint16_t i = 0; i < sizeof kUnplayable - 1; ++i)
    if (bytes_find_byte(name, static_cast<uint8_t>(kUnplayable[i]))) return false;
  return true;
}
