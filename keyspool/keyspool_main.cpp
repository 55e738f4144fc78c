#include "keyspool/keyspool.h"

#include "common/packed_text.h"
#include "generated/keyspool_texts.h"
#include "keyspool/feeder.h"
#include "keyspool/feeder_slots.h"
#include "platform/os_program.h"
#include "platform/resident.h"
#include "services/console.h"
#include "services/file_probe.h"
#include "services/files.h"
#include "services/playable_name.h"
#include "services/program_env.h"

// Exit code of a /U that could only stop the feeding.
const uint8_t kExitStoppedOnly = 2;

// One byte more than the largest file, to tell a file over the limit.
static ByteBuffer<kSpoolFileMaxBytes + 1> macro_text;
static SpoolSlots spool;
// Every text of KEYSPOOL (generated/keyspool_texts.h: its usage page and
// keyspool/texts.txt), unpacked once when it starts; each text is a span of
// it.
static uint8_t keyspool_texts[kKeyspoolTextStreamBytes];

// A text as the print helpers take it: one 32-bit value, its place in
// keyspool_texts in the low half and its length in the high half. A call
// passes it as one immediate, where a TextSpan would be read from a copy of
// it kept in the program.
typedef uint32_t TextId;
static constexpr TextId text_id(TextSpan span) {
  return span.at | static_cast<uint32_t>(span.length) << 16;
}

static void print(TextId text) {
  print_text(ByteView{keyspool_texts + static_cast<uint16_t>(text), static_cast<uint16_t>(text >> 16)});
}

static void print_decimal(uint16_t n) {
  static uint8_t digits[5];
  uint8_t* p = digits + sizeof digits;
  do {
    *--p = static_cast<uint8_t>('0' + n % 10);
    n = static_cast<uint16_t>(n / 10);
  } while (n != 0);
  print_text(ByteView{p, static_cast<uint16_t>(digits + sizeof digits - p)});
}

// The name, then the reason, and exit code 1.
[[noreturn]] static void refuse(ByteView name, TextId reason) {
  print_text(name);
  print(reason);
  end_program_failed();
}

// Exit codes of KEYSPOOL alone: every key read, keys still to come or
// handed out and not read, the feeding stopped before the end (and 1: not
// resident).
const uint8_t kExitKeysToCome = 3;
const uint8_t kExitStoppedEarly = 4;

// "N key" or "N keys", and the rest of the phrase: " key" is " keys"
// without its last byte.
static void print_keys(uint16_t n, TextId rest) {
  print_decimal(n);
  TextSpan keys = kKeyspoolKeys;
  if (n == 1) --keys.length;
  print(text_id(keys));
  print(rest);
}

// The words before the wait's text (the wait pending, or the one that ran
// out), the text in double quotes (from the copy at that segment), the
// words before its key's number, the number. Three arguments and a static
// buffer: a routine whose calls are made near reads nothing of its
// caller's frame (tools/near_calls).
static void print_wait(uint16_t segment, const FeederState& state, bool ran_out) {
  static uint8_t text[kWaitTextMax];
  resident_read(segment, state.text, text, state.wait_length);
  print(ran_out ? text_id(kKeyspoolTimedOut) : text_id(kKeyspoolWaitingFor));
  print_text(ByteView{text, state.wait_length});
  print(ran_out ? text_id(kKeyspoolDidNotShow) : text_id(kKeyspoolBeforeKey));
  print_decimal(static_cast<uint16_t>(state.key_count - state.keys_left + 1));
  print(text_id(kKeyspoolComma));
}

// "KEYSPOOL is resident, N keys left." with what holds or stopped the keys,
// and the keys handed out that no program has read yet; the exit code that
// tells it. Once a wait ran out, the keys typed for that case are no keys
// of the macro's own.
static uint8_t print_state(uint16_t segment, const FeederState& state) {
  uint8_t code = kExitStoppedEarly;
  print(text_id(kKeyspoolResident));
  uint16_t unread = static_cast<uint16_t>(state.key_count - state.keys_left - state.keys_read);
  if (state.stopped & kStoppedByTimeout) {
    print_wait(segment, state, true);
  } else if (state.keys_read >= state.key_count) {
    code = 0;
  } else if (state.stopped != kFeeding) {
    print((state.stopped & kStoppedByBreak) ? text_id(kKeyspoolStoppedByBreak) : text_id(kKeyspoolStoppedByRemoval));
  } else {
    code = kExitKeysToCome;
    if (state.wait_length != 0) print_wait(segment, state, false);
    if (unread != 0) print_keys(unread, text_id(kKeyspoolNotRead));
  }
  print_keys(state.keys_left, text_id(kKeyspoolLeft));
  return code;
}

[[noreturn]] static void report_status(uint16_t segment) {
  if (segment == 0) {
    print(text_id(kKeyspoolNotResident));
    end_program_failed();
  }
  static FeederState state;  // static: the copy's state is read into it (near calls, as print_wait)
  resident_hold(segment);
  resident_state(segment, state);
  uint8_t code = print_state(segment, state);
  resident_watch(segment);
  os_exit(code);
}

// Removes the resident copy when the vectors it took are still its own;
// otherwise unhooking it would unhook the program loaded after it too, so
// it only stops handing out keys.
[[noreturn]] static void remove_copy(uint16_t segment) {
  if (segment == 0) {
    print(text_id(kKeyspoolNotResident));
    end_program_failed();
  }
  if (!resident_hooks_ours(segment)) {
    resident_stop(segment);
    print(text_id(kKeyspoolStoppedOnly));
    os_exit(kExitStoppedOnly);
  }
  resident_remove(segment);
  print(text_id(kKeyspoolRemoved));
  end_program();
}

// The first word of the tail as typed.
static ByteView first_word(ByteView tail) {
  uint16_t n = 0;
  while (n < tail.length && tail.data[n] != ' ' && tail.data[n] != '\t') ++n;
  return ByteView{tail.data, n};
}

static bool asks_removal(ByteView tail) {
  for (uint16_t i = 0; i + 1 < tail.length; ++i)
    if (tail.data[i] == '/' && (tail.data[i + 1] | 0x20) == 'u') return true;
  return false;
}

// The whole file, or one byte over the limit when it is longer.
static void read_macro(ByteView name) {
  macro_text.reset();
  open_binary(name, 1);
  uint32_t length = file_length(1);
  macro_text.string.length =
      static_cast<uint16_t>(length > kSpoolFileMaxBytes ? kSpoolFileMaxBytes + 1 : length);
  read_at(1, 1, macro_text.string);
  close_all();
}

// The bell, an empty line, the name with KEYFEED's words, an empty line.
[[noreturn]] static void report_missing(ByteView name) {
  beep();
  print(text_id(kKeyspoolLineEnd));
  refuse(name, text_id(kKeyspoolNotLocated));
}

void keyspool_main() {
  unpack_text(kKeyspoolTextStream, kKeyspoolTextPairs, keyspool_texts);
  ByteView tail = read_command_tail();
  if (bytes_find_byte(tail, '?')) {
    print(text_id(kKeyspoolUsagePage));
    end_program();
  }
  uint16_t segment = resident_segment();
  if (asks_removal(tail)) remove_copy(segment);
  ByteView name = first_word(tail);
  if (name.length == 0) report_status(segment);
  if (name.data[0] == '/') refuse(name, text_id(kKeyspoolUnknownSwitch));
  bool ours = segment != 0 && resident_hooks_ours(segment);
  if (segment != 0) {
    static FeederState state;
    resident_state(segment, state);
    if (state.keys_left != 0 && state.stopped == kFeeding) {
      print(ours ? text_id(kKeyspoolRemovesIt) : text_id(kKeyspoolStopsIt));
      end_program_failed();
    }
  }
  if (!keyfeed_can_play(name)) refuse(name, text_id(kKeyspoolNotPlayable));
  // DOS finds a device by its name as if it were a file: a device is no
  // macro file, and KEYSPOOL reads none, as KEYFEED reads none.
  if (file_exists(name) == 0 || names_dos_device(name)) report_missing(name);
  read_macro(name);
  if (macro_text.string.length > kSpoolFileMaxBytes) {
    print_text(name);
    print(text_id(kKeyspoolLongerThan));
    print_decimal(kSpoolFileMaxBytes);
    refuse(ByteView{nullptr, 0}, text_id(kKeyspoolBytesRead));
  }
  switch (spool_macro_read(view_of(macro_text.string), spool)) {
    case kSpoolNoKeys:
      refuse(name, text_id(kKeyspoolNoKeys));
    case kSpoolTooLong:
      refuse(name, text_id(kKeyspoolTooManyKeys));
    case kSpoolDamaged:
      refuse(name, text_id(kKeyspoolDamaged));
    case kSpoolReadDone:
      break;
  }
  feeder_slots_from_file(spool);
  static FeederState state;
  state = FeederState{};
  state.key_count = state.keys_left = static_cast<uint16_t>(spool.key_count - spool.timeout_keys);
  if (segment != 0) {
    // A copy whose feeding has ended takes the new macro in its block; it
    // takes the screen once the state line is on it, so that what the
    // line says of a wait never meets it.
    if (!resident_replace(segment, spool)) {
      print_text(name);
      refuse(ByteView{nullptr, 0}, ours ? text_id(kKeyspoolNoRoom) : text_id(kKeyspoolNoRoomHeld));
    }
    print_state(segment, state);
    resident_watch(segment);
    end_program();
  }
  print_state(segment, state);
  stay_resident(spool);
}
