#include "keyfeed/keyfeed.h"

#include "generated/keyfeed_texts.h"
#include "keyboard/lock_keys.h"
#include "keyboard/type_ahead.h"
#include "platform/bda.h"
#include "services/program_env.h"

// The tail upper-cased, leading 00h and blanks removed.
static ByteBuffer<128> normalised;
// How many leading bytes the normalisation removed: the name is cut from
// the tail as typed, from the same place.
static uint16_t normalised_skip;

// One pass: the leading 00h and blanks are counted, the rest is copied
// upper-cased (only a-z change).
static ByteView normalise(ByteView raw) {
  uint16_t n = raw.length < sizeof normalised.storage ? raw.length : sizeof normalised.storage;
  uint16_t skip = 0;
  uint16_t length = 0;
  for (uint16_t i = 0; i < n; ++i) {
    uint8_t b = raw.data[i];
    if (length == 0 && (b == 0x00 || b == ' ')) {
      ++skip;
      continue;
    }
    if (b >= 'a' && b <= 'z') b = static_cast<uint8_t>(b - 0x20);
    normalised.storage[length++] = b;
  }
  normalised_skip = skip;
  return ByteView{normalised.storage, length};
}

// A lock switch as the upper-cased tail holds it, and its update of the
// keyboard status byte: the bits kept, then the bits set.
struct LockSwitch {
  char text[4];
  uint8_t keep_mask;
  uint8_t set_bits;
};

// Each switch found anywhere in the tail acts at once, in this fixed order,
// so an off switch wins over the on switch for the same key. The updates
// are those of caps_lock_on, caps_lock_off, num_lock_on and num_lock_off.
static const LockSwitch kLockSwitches[] = {
    {"/C+", 0xFF, kStatusCapsLock},
    {"/C-", 0xFF & ~kStatusCapsLock, 0x00},
    {"/N+", 0xFF, kStatusNumLock},
    {"/N-", 0xFF & ~kStatusNumLock, 0x00},
};

static void apply_lock_switches(ByteView tail) {
  for (const LockSwitch& s : kLockSwitches)
    if (bytes_find(tail, ByteView{reinterpret_cast<const uint8_t*>(s.text), sizeof s.text - 1}))
      lock_keys_update(s.keep_mask, s.set_bits);
}

// The first word as typed when a blank follows it, else the whole tail
// upper-cased; the default when that is empty.
static ByteView choose_macro_name(ByteView raw, ByteView tail) {
  uint16_t blank = bytes_find_byte(tail, ' ');
  if (blank > 0) return ByteView{raw.data + normalised_skip, static_cast<uint16_t>(blank - 1)};
  if (tail.length > 0) return tail;
  return keyfeed_text(kKeyfeedDefaultName);
}

uint8_t keyfeed_texts[kKeyfeedTextStreamBytes];

void keyfeed_main() {
  unpack_text(kKeyfeedTextStream, kKeyfeedTextPairs, keyfeed_texts);
  ByteView raw = read_command_tail();
  if (bytes_find_byte(raw, '?')) show_injector_help();
  type_ahead_reset();
  ByteView tail = normalise(raw);
  apply_lock_switches(tail);
  ByteView name = choose_macro_name(raw, tail);
  if (bytes_find_byte(name, '/')) end_program();
  inject_macro_file(name);
}
