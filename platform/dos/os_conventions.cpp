// KEYMACRO on DOS: names are DOS names that KEYFEED must be able to play,
// and lines end with CR LF.
#include "composer/os_conventions.h"

static const uint8_t kCrLf[] = {0x0D, 0x0A};

const bool kOsDosFileNames = true;
const ByteView kOsLineEnd = {kCrLf, 2};
