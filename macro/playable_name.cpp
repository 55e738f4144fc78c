/*
 * Screens a file name by length, then byte by byte.
 */
#include "macro/playable_name.h"

#include "services/file_probe.h"

bool keyfeed_can_play(ByteView name) {
  if (name.length > kProbeNameMaxBytes) return false;
  for (uint16_t i = 0; i < name.length; ++i) {
    uint8_t b = name.data[i];
    if (b == '/' || b == '?' || b == '*' || b <= ' ') return false;
  }
  // An empty name also gets here and passes.
  return true;
}
