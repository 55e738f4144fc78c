#include "generated/keyfeed_texts.h"
#include "injector/injector.h"
#include "keyboard/lock_keys.h"
#include "keyboard/type_ahead.h"
#include "services/program_env.h"

// The tail upper-cased, leading 00h and blanks removed.
static ByteBuffer<128> normalised;
// How many leading bytes the normalisation removed: the name is cut from
// the tail as typed, from the same place.
static uint16_t normalised_skip;

static ByteView normalise(ByteView raw) {
  normalised.reset();
  bytes_append(normalised.string, raw);
  bytes_upper_case(normalised.string);
  ByteString& s = normalised.string;
  uint16_t skip = 0;
  while (skip < s.length && (s.data[skip] == 0x00 || s.data[skip] == ' ')) ++skip;
  normalised_skip = skip;
  return ByteView{s.data + skip, static_cast<uint16_t>(s.length - skip)};
}

// A lock switch as the upper-cased tail holds it, and what it does.
struct LockSwitch {
  char text[4];
  void (*apply)();
};

// Each switch found anywhere in the tail acts at once, in this fixed order,
// so an off switch wins over the on switch for the same key.
static const LockSwitch kLockSwitches[] = {
    {"/C+", caps_lock_on},
    {"/C-", caps_lock_off},
    {"/N+", num_lock_on},
    {"/N-", num_lock_off},
};

static void apply_lock_switches(ByteView tail) {
  for (const LockSwitch& s : kLockSwitches)
    if (bytes_find(tail, ByteView{reinterpret_cast<const uint8_t*>(s.text), sizeof s.text - 1})) s.apply();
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
