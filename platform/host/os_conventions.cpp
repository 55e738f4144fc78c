// KEYMACRO on the host: a file name is a host path, whatever it holds, and
// lines end with LF.
#include "composer/os_conventions.h"

static const uint8_t kLf[] = {0x0A};

const bool kOsDosFileNames = false;
const ByteView kOsLineEnd = {kLf, 1};
