#include "macro/spool_macro.h"

#include "macro/macro_text.h"
#include "macro/spool_slots.h"

// The keys of the two key parts in order, before the directives place the
// backquote keys among them, are read from the text one at a time, so no
// room is needed for them: the text, where the second part starts (the
// text's end when there is none), and where the walk stands.
static ByteView keys_text;
static uint16_t second_part;
static uint16_t key_at;
static uint8_t key_part;  // 0 the first part, 1 the second, 2 past both
static uint16_t first_part_keys;  // the keys KEYFEED reads

// The bytes from at up to the next separator, or to the end; at moves past
// that separator. With the separator as the only delimiter this is the
// field splitter's field: its rule for leading blanks never meets a 60h.
static ByteView next_field(uint16_t& at, ByteView text) {
  uint16_t start = at;
  while (at < text.length && text.data[at] != kMacroSeparator) ++at;
  ByteView field = {text.data + start, static_cast<uint16_t>(at - start)};
  if (at < text.length) ++at;
  return field;
}

// The next key of the part key_at is in, fields read as KEYFEED reads them
// up to the first empty one, and the joined bytes taken apart as
// type_ahead_fill does: a 00h and the byte after it (in the same field or
// the next) are one extended key, a lone 00h at the end is none. False at
// the part's end: a separator that opens a field ends the keys, and key_at
// is then past it. A walk stops only after a key byte or at a part's end,
// so a separator just before key_at opens the field it stands in.
static bool next_key(uint16_t& word) {
  const uint8_t* t = keys_text.data;
  uint16_t n = keys_text.length;
  uint16_t at = key_at;
  bool extended = false;
  bool field_start = at == 0 || t[at - 1] == kMacroSeparator;
  bool found = false;
  while (at < n) {
    uint8_t b = t[at++];
    if (b == kMacroSeparator) {
      if (field_start) break;
      field_start = true;
      continue;
    }
    field_start = false;
    if (!extended && b == 0x00) {
      extended = true;
      continue;
    }
    word = extended ? static_cast<uint16_t>(b << 8) : b;
    found = true;
    break;
  }
  key_at = at;
  return found;
}

// The keys of the part key_at is in, counted up to one past the limit;
// key_at is then past the part.
static uint16_t count_keys() {
  uint16_t keys = 0;
  uint16_t word;
  while (next_key(word))
    if (keys <= kSpoolMaxKeys) ++keys;
  return keys;
}

// The next key of the first part, then of the second.
static bool take_key(uint16_t& word) {
  for (; key_part < 2; ++key_part, key_at = second_part)
    if (next_key(word)) return true;
  return false;
}

// The directives, read one at a time from the trailer's field.
struct Directive {
  uint8_t kind;  // 'W', 'F', 'B', 'X', 'T', or 0 past the last
  uint16_t key;
  uint16_t ticks;
  ByteView text;  // a wait's text
};
static ByteView directives;
static uint16_t directive_at;
static bool damaged;

// The directive byte at directive_at, or kPastDirectives at their end.
const uint16_t kPastDirectives = 0x100;
static uint16_t directive_byte() {
  return directive_at < directives.length ? directives.data[directive_at] : kPastDirectives;
}

static uint16_t read_number() {
  uint32_t n = 0;
  uint16_t digits = 0;
  for (;;) {
    uint8_t digit = static_cast<uint8_t>(directive_byte() - '0');
    if (digit > 9) break;
    n = n * 10 + digit;
    if (n > 0xFFFF) damaged = true;
    ++directive_at;
    ++digits;
  }
  if (digits == 0 || n == 0) damaged = true;
  return static_cast<uint16_t>(n);
}

// The directive read last: the one place_keys is at.
static Directive d;

// A comma and a number of 1 to limit.
static uint16_t read_comma_number(uint16_t limit) {
  uint16_t b = directive_byte();
  if (b != kPastDirectives) ++directive_at;
  if (b != ',') damaged = true;
  uint16_t n = read_number();
  if (n > limit) damaged = true;
  return n;
}

static void next_directive() {
  d = Directive{0, 0, 0, ByteView{nullptr, 0}};
  while (directive_byte() == ' ') ++directive_at;
  uint16_t b = directive_byte();
  if (b == kPastDirectives) return;
  d.kind = static_cast<uint8_t>(b);
  ++directive_at;
  d.key = read_number();
  if (d.kind == 'W' || d.kind == 'F') {
    d.ticks = read_comma_number(kPauseMaxTicks);
    if (d.kind == 'F') {
      uint16_t length = read_comma_number(kWaitTextMax);
      if (directive_byte() != ',' || directives.length - directive_at - 1 < length) {
        damaged = true;
        d.kind = 0;
        return;
      }
      d.text = ByteView{directives.data + directive_at + 1, length};
      directive_at = static_cast<uint16_t>(directive_at + 1 + length);
    }
  } else if (d.kind != 'B' && d.kind != 'X' && d.kind != 'T') {
    damaged = true;
  }
  b = directive_byte();
  if (b != ' ' && b != kPastDirectives) damaged = true;
}

static const uint8_t kTrailerMark[] = {'S', 'P', 'O', 'O', 'L'};

// Takes the field after the keys KEYFEED reads: true when it opens a
// trailer, with its directives (the bytes after "SPOOL") in found. Any
// other bytes there are ignored, as KEYFEED ignores them.
static bool trailer_field(uint16_t& at, ByteView text, ByteView& found) {
  ByteView field = next_field(at, text);
  const uint8_t* f = field.data;
  uint16_t length = field.length;
  if (length < sizeof kTrailerMark || (length > sizeof kTrailerMark && f[sizeof kTrailerMark] != ' ')) return false;
  for (uint16_t i = 0; i < sizeof kTrailerMark; ++i)
    if (f[i] != kTrailerMark[i]) return false;
  found = ByteView{f + sizeof kTrailerMark, static_cast<uint16_t>(length - sizeof kTrailerMark)};
  return true;
}

// Places the keys of the two parts and the backquote keys of the directives
// in their order, each after the pause the directives give it.
// Each key's waits come first, then its pause (spool_slots.h).
static SpoolRead place_keys(SpoolSlots& out) {
  uint16_t slots = 0;
  uint16_t keys = 0;
  uint16_t key = 1;
  uint16_t texts = 0;
  next_directive();
  for (;;) {
    uint32_t pause = 0;
    // The OnTimeout keys start here: after a wait and a key (a T comes
    // before the waits of its own key, so key 1 has none yet), at most
    // once (timeout_at is 0 until then), past the keys KEYFEED reads; no
    // wait or pause among them.
    if (d.kind == 'T' && d.key == key) {
      if (out.wait_count == 0 || out.timeout_at != 0 || key <= first_part_keys) damaged = true;
      out.timeout_at = slots;
      next_directive();
    }
    while ((d.kind == 'W' || d.kind == 'F') && d.key == key) {
      if (out.timeout_at != 0) damaged = true;
      if (d.kind == 'W') {
        pause += d.ticks;
      } else if (out.wait_count == kSpoolMaxWaits) {
        return kSpoolDamaged;
      } else {
        ++out.wait_count;
        out.slot[slots++] = pause_slot(d.ticks);
        out.slot[slots++] = pause_slot(d.text.length);
        for (uint16_t i = 0; i < d.text.length; ++i) out.text[texts++] = d.text.data[i];
      }
      next_directive();
    }
    uint16_t word;
    if ((d.kind == 'B' || d.kind == 'X') && d.key == key) {
      word = d.kind == 'B' ? kMacroSeparator : static_cast<uint16_t>(kMacroSeparator << 8);
      next_directive();
    } else if (!take_key(word)) {
      if (pause != 0 || slots != out.slot_count) damaged = true;
      break;
    }
    if (keys == kSpoolMaxKeys) return kSpoolTooLong;
    if (pause != 0) out.slot[slots++] = pause_slot(pause > kPauseMaxTicks ? kPauseMaxTicks : static_cast<uint16_t>(pause));
    out.slot[slots++] = word;
    out.slot_count = slots;
    ++keys;
    ++key;
  }
  out.slot_count = slots;
  out.key_count = keys;
  out.text_length = texts;
  if (out.timeout_at == 0) {
    out.timeout_at = slots;
  } else {
    out.timeout_keys = static_cast<uint16_t>(slots - out.timeout_at);  // no pauses among them
    if (out.timeout_keys == 0) damaged = true;
  }
  if (d.kind != 0 || damaged) return kSpoolDamaged;
  return keys == 0 ? kSpoolNoKeys : kSpoolReadDone;
}

SpoolRead spool_macro_read(ByteView text, SpoolSlots& out) {
  damaged = false;
  out.slot_count = 0;
  out.key_count = 0;
  out.text_length = 0;
  out.wait_count = 0;
  out.timeout_at = 0;
  out.timeout_keys = 0;
  keys_text = text;
  key_at = 0;
  uint16_t keys = count_keys();
  first_part_keys = keys;
  uint16_t at = key_at;
  directives = ByteView{text.data, 0};
  directive_at = 0;
  second_part = text.length;
  if (trailer_field(at, text, directives)) {
    second_part = at;
    key_at = at;
    keys = static_cast<uint16_t>(keys + count_keys());
  }
  key_at = 0;
  key_part = 0;
  SpoolRead result = keys > kSpoolMaxKeys ? kSpoolTooLong : place_keys(out);
  if (result != kSpoolReadDone) {
    out.slot_count = 0;
    out.key_count = 0;
    out.text_length = 0;
    out.wait_count = 0;
    out.timeout_at = 0;
    out.timeout_keys = 0;
  }
  return result;
}

bool slot_is_wait(const SpoolSlots& s, uint16_t i) {
  return i + 1u < s.slot_count && slot_is_pause(s.slot[i]) && slot_is_pause(s.slot[i + 1]);
}

static bool is_backquote(uint16_t key) { return key == kMacroSeparator || key == kMacroSeparator << 8; }

// The digits of n, the leading ones first, by the call for n / 10.
static void append_decimal(ByteString& out, uint16_t n) {
  if (n >= 10) append_decimal(out, static_cast<uint16_t>(n / 10));
  bytes_append_byte(out, static_cast<uint8_t>('0' + n % 10));
}

// A directive's opening: a blank, its letter and the number of its key.
static void append_directive(ByteString& out, uint8_t kind, uint16_t key) {
  bytes_append_byte(out, ' ');
  bytes_append_byte(out, kind);
  append_decimal(out, key);
}

// A comma and the digits of n: a directive's ticks or length. Kept out of
// line: the waits and the pauses write three numbers so.
__attribute__((noinline)) static void append_comma_decimal(ByteString& out, uint16_t n) {
  bytes_append_byte(out, ',');
  append_decimal(out, n);
}

// Three walks over the slots: the keys KEYFEED reads, the directives, and
// the keys after the first backquote key.
bool spool_macro_text(const SpoolSlots& in, ByteString& out) {
  out.length = 0;
  uint16_t i = 0;
  uint16_t timeout_at = spool_flow_slots(in);
  for (; i < timeout_at && !is_backquote(in.slot[i]); ++i)
    if (!slot_is_pause(in.slot[i])) append_key_word_entry(out, in.slot[i]);
  uint16_t rest = i;
  bool trailer = rest < in.slot_count;
  for (uint16_t j = 0; j < in.slot_count && !trailer; ++j) trailer = slot_is_pause(in.slot[j]);
  if (!trailer) return out.length < out.capacity;
  bytes_append_byte(out, kMacroSeparator);
  for (uint8_t b : kTrailerMark) bytes_append_byte(out, b);
  uint16_t key = 1;
  uint16_t text_at = 0;
  for (uint16_t j = 0; j < in.slot_count; ++j) {
    uint16_t slot = in.slot[j];
    if (j == timeout_at) append_directive(out, 'T', key);
    if (slot_is_wait(in, j)) {
      uint16_t length = pause_slot_ticks(in.slot[++j]);
      append_directive(out, 'F', key);
      append_comma_decimal(out, pause_slot_ticks(slot));
      append_comma_decimal(out, length);
      bytes_append_byte(out, ',');
      for (uint16_t i = 0; i < length; ++i) bytes_append_byte(out, in.text[text_at++]);
      continue;
    }
    if (slot_is_pause(slot)) {
      append_directive(out, 'W', key);
      append_comma_decimal(out, pause_slot_ticks(slot));
      continue;
    }
    if (is_backquote(slot)) {
      append_directive(out, slot == kMacroSeparator ? 'B' : 'X', key);
    }
    ++key;
  }
  bytes_append_byte(out, kMacroSeparator);
  for (uint16_t j = rest; j < in.slot_count; ++j)
    if (!slot_is_pause(in.slot[j]) && !is_backquote(in.slot[j])) append_key_word_entry(out, in.slot[j]);
  return out.length < out.capacity;
}
