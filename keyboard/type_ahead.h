// The BIOS type-ahead ring: 16 word slots at 40:1E-40:3D, of which at most 15
// hold waiting keys, since head = tail means empty. Programs that enlarge the
// keyboard buffer move the ring and record its bounds at 40:80 and 40:82,
// where an AT BIOS (and later) wraps it; a usable ring there is used instead.
#ifndef KEYBOARD_TYPE_AHEAD_H
#define KEYBOARD_TYPE_AHEAD_H

#include "common/bytes.h"

const uint16_t kTypeAheadMaxKeys = 15;

// Empties the ring: head and tail both become its first slot (1Eh on a
// standard machine), with interrupts off. The slots keep their contents.
void type_ahead_reset();

// Loads a key string (per key: a byte b != 00h, or 00h and a scan code) so
// the next program reads those keys. At most 15 keys are loaded, and never
// the ring's last slot; a lone 00h at the end forms no key. An empty key
// string changes nothing.
void type_ahead_fill(ByteView key_string);

#endif
