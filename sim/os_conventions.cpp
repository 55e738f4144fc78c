// KEYMACRO on the simulated PC, as on DOS: names are DOS names that KEYFEED
// must be able to play, and lines end with CR LF.
#include "platform/os_conventions.h"

static const uint8_t kCrLf[] = {0x0D, 0x0A};

const bool kOsDosFileNames = true;
const ByteView kOsLineEnd = {kCrLf, 2};
const bool kOsLineEndIsCrLf = true;
const ByteView kOsMessagePrefix = {kCrLf, 0};

// DOS gives an error code, which the messages do not show.
const char* os_failure_reason() { return nullptr; }

const char* os_script_is_output(const char*, const char*) { return nullptr; }

// A DOS command tail holds the bytes of the DOS code page as typed: every
// byte is a character.
uint16_t os_character_length(ByteView, uint16_t) { return 1; }

uint16_t os_character_code(ByteView text, uint16_t at) { return text.data[at]; }

const char* os_character_refusal() { return nullptr; }

const char* os_refusal_text(const char* reason) { return reason; }

void os_refusal_hint(ByteView, const char*) {}

bool os_names_standard_stream(ByteView) { return false; }

bool os_read_standard_input(ByteString&) { return false; }

bool os_is_standard_output(ByteView) { return false; }
