// KEYSPOOL's resident C++ as one translation unit: the feeder, the screen
// search, the scan codes and the PC accessors they use, so that gcc sees
// every call inside the resident part and can inline the small accessors
// (each out-of-line call costs its 32-bit call, arguments and return).
// The PC's files come first: dos_state.cpp's checks are inline.
#include "platform/dos/bda.cpp"
#include "platform/dos/interrupts.cpp"
#include "platform/dos/dos_state.cpp"
#include "platform/dos/video.cpp"
#include "keyspool/feeder.cpp"
#include "keyspool/screen_text.cpp"
#include "keyboard/us_scan_codes.cpp"
