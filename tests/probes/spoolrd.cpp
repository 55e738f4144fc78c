// SPOOLRD mode count [file]: reads count keys (at most 256) the way mode
// says and writes their key words, low byte first, to the file (KEYS.BIN
// by default), in the order they came:
//   B  int 16h 00h            E  int 16h 10h
//   P  int 16h 01h until a key waits, then 00h
//   D  int 21h 0Bh until a key waits, then 07h (an extended key comes as
//      00h and then its scan code: one key word scan * 100h)
//   an installer, which before each question empties the keyboard buffer,
//   reads the answer up to Enter and then works for a while:
//   H  empties it by head = tail, reads with 00h, works 3 ticks
//   L  empties it by a read loop (01h, 00h), reads with 00h, works 3 ticks
//   W  as L, with a disk write as the work (a 4 KiB file written, closed)
//   Q  as L, and reads each key of the answer by polling (01h, then 00h)
//   S  int 21h 3Fh on handle 0, one byte at a time (an extended key comes
//      as 00h and then its scan code, as with D; the 0Ah a DOS adds after
//      a 0Dh read from the console is left out)
//   T  int 16h 01h once in 2 ticks, then 00h (a slow poller)
//   Z  int 16h 01h for 100 ticks, taking whatever comes (a program that
//      should get nothing)
//   the probe installer, whose intro polls int 16h 01h for 36 ticks and
//   throws away what it gets, then asks "Question n:" (n from 1) on the
//   screen after a flush, reads the answer with 00h up to Enter, and works
//   10 + 13 n ticks checking for Esc, throwing other keys away:
//   I  the checks by int 16h 01h/00h
//   J  the checks by int 21h 0Bh/08h
//   K  the checks by int 16h 01h/00h, with int 28h calls between them
//   every key got, the intro's and the checks' included, in the file.
//   a program that asks "Question n:" (n from 1), works 2 ticks, empties
//   the keyboard buffer and reads its answer up to Enter, then works 5
//   ticks (A), or one that shows "Select an option:" once and empties the
//   buffer before each key it reads (M); the letter after A or M says how
//   it empties the buffer and reads:
//      B  int 16h 01h/00h, then 00h     E  int 16h 11h/10h, then 10h
//      D  int 21h 0Bh/07h, then 07h (C's kbhit() and getch())
//      X  int 21h 0Ch with AL=08h for each key (an extended key's scan
//         code by 08h)
//   R  asks "Again? " on a new line, reads the answer up to Enter, works
//      10 ticks, and asks again, the same prompt
//   C  as R, with a screen clear after the work: "Again? " at the top
//   U  int 16h 01h until a key waits, which it leaves there, and ends 10
//      ticks later
// A watchdog ends the reading after 1200 ticks (66 s) with the keys got so
// far: the file then holds fewer than count keys. The reads of B to T (all
// but the installers and A to U) also leave TICKS.BIN: the BIOS tick count
// at the start, at the first key and at the last, three words. P reads up to 1000 keys;
// its file keeps the first 256.
#include "platform/bda.h"
#include "platform/interrupts.h"
#include "platform/os_files.h"
#include "platform/os_program.h"
#include "tests/probes/probe_io.h"

extern "C" {
void watchdog_arm();
void watchdog_disarm();
extern volatile uint16_t watchdog_ticks;
extern volatile uint8_t watchdog_fired;
}

namespace {

const uint16_t kWatchdogTicks = 1200;
const uint16_t kEnd = 0xFFFF;

uint16_t keys[256];
uint16_t count;
uint16_t start_tick;  // 40:6C when the probe started, when the main loop got its
uint16_t first_tick;  // first key, and its last
uint16_t last_tick;
uint8_t work_buffer[4096];

uint16_t bios_read(uint16_t function) {
  uint16_t ax = function;
  asm volatile("int $0x16" : "+a"(ax) : : "memory", "cc");
  return ax;
}

bool bios_peek() {
  uint16_t ax = 0x0100;
  bool none;
  asm volatile("int $0x16" : "+a"(ax), "=@ccz"(none) : : "memory");
  return !none;
}

uint8_t dos_call_al(uint16_t ax) {
  asm volatile("int $0x21" : "+a"(ax) : : "memory", "cc");
  return static_cast<uint8_t>(ax);
}

bool stopped() { return watchdog_fired != 0; }

uint16_t tick_count() { return bda_read_word(kBdaTicks); }

void wait_ticks(uint16_t n) {
  uint16_t start = tick_count();
  while (static_cast<uint16_t>(tick_count() - start) < n && !stopped()) {
  }
}

uint16_t stdin_read() {
  uint8_t c = 0;
  uint16_t count = 0;
  if (!os_read(0, &c, 1, count) || count != 1) return kEnd;
  return c;
}

void print(const char* s) {
  uint16_t n = 0;
  while (s[n]) ++n;
  uint16_t written = 0;
  os_write(1, reinterpret_cast<const uint8_t*>(s), n, written);
}

uint16_t poll_then_read() {
  while (!bios_peek())
    if (stopped()) return kEnd;
  return bios_read(0x0000);
}

uint16_t dos_read() {
  while (dos_call_al(0x0B00) == 0)
    if (stopped()) return kEnd;
  uint8_t c = dos_call_al(0x0700);
  if (c == 0x00) return static_cast<uint16_t>(dos_call_al(0x0700) << 8);
  return c == 0xFF ? kEnd : c;
}

// The Esc check of the probe installer's work: any key it finds is kept.
void esc_check(uint8_t mode) {
  if (mode == 'J') {
    if (dos_call_al(0x0B00) != 0) keys[count < 255 ? count++ : count] = dos_call_al(0x0800);
    return;
  }
  if (mode == 'K') asm volatile("int $0x28" ::: "memory", "cc");
  if (bios_peek()) keys[count < 255 ? count++ : count] = bios_read(0x0000);
}

void probe_installer(uint8_t mode, uint16_t wanted) {
  uint16_t start = tick_count();
  while (static_cast<uint16_t>(tick_count() - start) < 36 && !stopped())
    if (bios_peek()) keys[count < 255 ? count++ : count] = bios_read(0x0000);
  static char question[] = "\r\nQuestion 1: ";
  for (uint8_t q = 1; count < wanted && !stopped(); ++q) {
    while (bios_peek()) bios_read(0x0000);
    question[11] = static_cast<char>('0' + q % 10);
    print(question);
    for (;;) {
      uint16_t key = bios_read(0x0000);
      if (stopped()) return;
      keys[count < 255 ? count++ : count] = key;
      if ((key & 0xFF) == 0x0D) break;
    }
    print("\r\nCopying...");
    uint16_t work = static_cast<uint16_t>(10 + 13 * q);
    start = tick_count();
    while (static_cast<uint16_t>(tick_count() - start) < work && !stopped()) esc_check(mode);
  }
}

// Empties the keyboard buffer as kind says (A and M), except for 0Ch,
// whose read empties it.
void flush_kind(uint8_t kind) {
  if (kind == 'E') {
    for (;;) {
      uint16_t ax = 0x1100;
      bool none;
      asm volatile("int $0x16" : "+a"(ax), "=@ccz"(none) : : "memory");
      if (none || stopped()) break;
      bios_read(0x1000);
    }
  } else if (kind == 'D') {
    while (dos_call_al(0x0B00) != 0 && !stopped()) dos_call_al(0x0700);
  } else if (kind != 'X') {
    while (bios_peek() && !stopped()) bios_read(0x0000);
  }
}

// One key read as kind says, first (the 0Ch read empties the buffer).
uint16_t read_kind(uint8_t kind, bool first) {
  if (kind == 'E') return bios_read(0x1000);
  if (kind == 'B') return bios_read(0x0000);
  uint16_t function = kind == 'X' && first ? 0x0C08 : kind == 'X' ? 0x0800 : 0x0700;
  uint8_t c = dos_call_al(function);
  if (c == 0x00) return static_cast<uint16_t>(dos_call_al(function == 0x0700 ? 0x0700 : 0x0800) << 8);
  return c;
}

void record(uint16_t key) { keys[count < 255 ? count++ : count] = key; }

// A: questions, each answered after a flush that comes once it shows.
void asks_then_flushes(uint8_t kind, uint16_t wanted) {
  static char question[] = "\r\nQuestion 1: ";
  for (uint8_t q = 1; count < wanted && !stopped(); ++q) {
    question[11] = static_cast<char>('0' + q % 10);
    print(question);
    wait_ticks(2);
    flush_kind(kind);
    for (bool first = true; count < wanted && !stopped(); first = false) {
      uint16_t key = read_kind(kind, first);
      if (stopped()) return;
      record(key);
      if ((key & 0xFF) == 0x0D) break;
    }
    wait_ticks(5);
  }
}

// M: a menu that empties the buffer before each key.
void menu(uint8_t kind, uint16_t wanted) {
  print("\r\nSelect an option: ");
  while (count < wanted && !stopped()) {
    flush_kind(kind);
    uint16_t key = read_kind(kind, true);
    if (stopped()) return;
    record(key);
  }
}

// R and C: the same prompt again, on the next line or after a clear.
void asks_again(bool clears, uint16_t wanted) {
  while (count < wanted && !stopped()) {
    print(clears ? "Again? " : "\r\nAgain? ");
    for (;;) {
      uint16_t key = bios_read(0x0000);
      if (stopped()) return;
      record(key);
      if ((key & 0xFF) == 0x0D) break;
    }
    wait_ticks(10);
    if (clears) {
      // int 10h 06h: the whole page blank; 02h: the cursor home.
      uint16_t ax = 0x0600, bx = 0x0700, cx = 0x0000, dx = 0x184F;
      asm volatile("int $0x10" : "+a"(ax), "+b"(bx), "+c"(cx), "+d"(dx) : : "memory", "cc");
      ax = 0x0200;
      bx = 0x0000;
      dx = 0x0000;
      asm volatile("int $0x10" : "+a"(ax), "+b"(bx), "+d"(dx) : : "memory", "cc");
    }
  }
}

void flush(uint8_t mode) {
  if (mode == 'H') {
    interrupts_off();
    bda_write_word(kBdaTypeAheadHead, bda_read_word(kBdaTypeAheadTail));
    interrupts_on();
  } else {
    while (bios_peek()) bios_read(0x0000);
  }
}

void work(uint8_t mode) {
  if (mode == 'W') {
    uint16_t handle = 0;
    uint16_t written = 0;
    if (os_create("WORK.TMP", handle)) {
      os_write(handle, work_buffer, sizeof work_buffer, written);
      os_close(handle);
    }
    return;
  }
  for (uint8_t t = 0; t < 3; ++t) {
    uint16_t now = bda_read_word(kBdaTicks);
    while (bda_read_word(kBdaTicks) == now) {
    }
  }
}

uint16_t parse_count(const uint8_t* tail, uint8_t length, uint8_t& at) {
  uint16_t n = 0;
  while (at < length && tail[at] == ' ') ++at;
  while (at < length && tail[at] >= '0' && tail[at] <= '9') n = static_cast<uint16_t>(n * 10 + (tail[at++] - '0'));
  return n;
}

}  // namespace

extern "C" [[noreturn]] void program_main() {
  const uint8_t* tail = os_command_tail();
  uint8_t length = tail[0];
  const uint8_t* p = tail + 1;
  uint8_t at = 0;
  while (at < length && p[at] == ' ') ++at;
  uint8_t mode = at < length ? static_cast<uint8_t>(p[at++] & ~0x20) : 'B';
  uint8_t kind = 'B';
  if ((mode == 'A' || mode == 'M') && at < length && p[at] != ' ') kind = static_cast<uint8_t>(p[at++] & ~0x20);
  uint16_t wanted = parse_count(p, length, at);
  // The poller P may read up to 1000 keys; the file keeps the first 256.
  uint16_t most = mode == 'P' ? 1000 : sizeof keys / sizeof keys[0];
  if (wanted > most) wanted = most;
  // The file name follows: probe_file_name reads the tail's first word,
  // so it is given the rest by moving past mode and count.
  const char* name = "KEYS.BIN";
  static char name_buffer[16];
  while (at < length && p[at] == ' ') ++at;
  uint8_t n = 0;
  while (at < length && p[at] != ' ' && p[at] != '\r' && n + 1u < sizeof name_buffer) name_buffer[n++] = static_cast<char>(p[at++]);
  if (n != 0) {
    name_buffer[n] = '\0';
    name = name_buffer;
  }

  start_tick = tick_count();
  watchdog_ticks = kWatchdogTicks;
  watchdog_arm();
  if (mode == 'I' || mode == 'J' || mode == 'K') {
    probe_installer(mode, wanted);
    wanted = count;
  }
  if (mode == 'A') asks_then_flushes(kind, wanted);
  if (mode == 'M') menu(kind, wanted);
  if (mode == 'R' || mode == 'C') asks_again(mode == 'C', wanted);
  if (mode == 'A' || mode == 'M' || mode == 'R' || mode == 'C') wanted = count;
  if (mode == 'U') {
    while (!bios_peek() && !stopped()) {
    }
    wait_ticks(10);
    wanted = count;
  }
  if (mode == 'Z') {
    uint16_t start = tick_count();
    while (static_cast<uint16_t>(tick_count() - start) < 100 && count < wanted)
      if (bios_peek()) keys[count++] = bios_read(0x0000);
    wanted = count;
  }
  bool installer = mode == 'H' || mode == 'L' || mode == 'W' || mode == 'Q';
  bool question_open = false;
  while (count < wanted && !stopped()) {
    if (installer && !question_open) {
      flush(mode);
      question_open = true;
    }
    uint16_t key;
    switch (mode) {
      case 'E': key = bios_read(0x1000); break;
      case 'P':
      case 'Q': key = poll_then_read(); break;
      case 'D': key = dos_read(); break;
      case 'S':
        key = stdin_read();
        if (key == 0x0A && count != 0 && keys[count - 1] == 0x0D) key = stdin_read();
        if (key == 0xFF) key = kEnd;
        if (key == 0x00) key = static_cast<uint16_t>(stdin_read() << 8);
        break;
      case 'T':
        while (!bios_peek() && !stopped()) wait_ticks(2);
        key = stopped() ? kEnd : bios_read(0x0000);
        break;
      default: key = bios_read(0x0000); break;
    }
    if (key == kEnd) break;
    if (count == 0) first_tick = tick_count();
    last_tick = tick_count();
    if (count < sizeof keys / sizeof keys[0]) keys[count] = key;
    ++count;
    if (installer && (key & 0xFF) == 0x0D) {
      work(mode);
      question_open = false;
    }
  }
  watchdog_disarm();
  if (count > sizeof keys / sizeof keys[0]) count = sizeof keys / sizeof keys[0];
  probe_save(name, reinterpret_cast<const uint8_t*>(keys), static_cast<uint16_t>(2 * count));
  uint16_t ticks[3] = {start_tick, first_tick, last_tick};
  probe_save("TICKS.BIN", reinterpret_cast<const uint8_t*>(ticks), sizeof ticks);
  os_exit(0);
}
