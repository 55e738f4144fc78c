// The simulated PC: the machine state that the platform operations of the
// simulation act on, and that tests set up and read back. It models the
// machine (the BIOS data area, the keyboard ring, the screen, a DOS file
// system, the PSP), never the code under test.
#ifndef PLATFORM_SIM_SIM_PC_H
#define PLATFORM_SIM_SIM_PC_H

#include <stdint.h>

#include <deque>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/key_types.h"

// One write the program made to the BIOS data area.
struct BdaWrite {
  uint16_t offset;
  uint8_t width;  // 1 or 2 bytes
  uint16_t value;
  bool interrupts_enabled;
  // True for a read-modify-write made in one step no interrupt can split
  // (an AND or OR on the byte in memory), false for a plain store.
  bool indivisible;
};

// DOS file attributes.
const uint8_t kAttrReadOnly = 0x01;
const uint8_t kAttrHidden = 0x02;
const uint8_t kAttrSystem = 0x04;
const uint8_t kAttrDirectory = 0x10;
const uint8_t kAttrArchive = 0x20;

struct SimFile {
  std::vector<uint8_t> bytes;
  uint8_t attributes = kAttrArchive;
  // DOSBox's host file of mode 0444: no read-only attribute shows, an open
  // for writing is refused, a rename goes through (it needs the folder).
  bool host_read_only = false;
};

struct SimHandle {
  std::string path;  // the key in SimPc::files, or the device's path
  uint32_t position = 0;
  bool writable = false;
  bool device = false;
  bool written = false;  // a write went through it: its close writes buffers out
};

// The program ended through the exit service.
struct SimExit {
  uint8_t code;
};

// The program waited for a key that the test never typed, or otherwise
// could never go on: a hang on the real machine.
struct SimHang : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Vector values for the critical-error interrupt.
const uint32_t kDosCriticalErrorHandler = 0xF000E000;
const uint32_t kProgramCriticalErrorHandler = 0x0F000200;
const uint32_t kProgramWriteErrorHandler = 0x0F000210;

// The user's answer at DOS's "Abort, Retry, Fail?" prompt.
enum class SimAnswer { kFail, kAbort, kRetry, kIgnore };

struct SimPc {
  // 0040:0000-01FF: the data area itself and the low memory after it, where
  // a program may move the keyboard ring.
  uint8_t bda[0x200] = {};
  // An AT BIOS (and later) keeps the ring's bounds at 40:80 and 40:82 and
  // wraps at them; an XT BIOS has no such fields and always uses 1Eh-3Eh.
  bool bios_keeps_ring_bounds = true;
  bool interrupts_enabled = true;
  std::vector<BdaWrite> bda_writes;

  // Keys the user types while the program waits for one, delivered into the
  // ring when a blocking read (or a poll) finds it empty. Each entry is a
  // burst of keys that arrive together, the first one ending the wait.
  std::deque<std::vector<KeyWord>> typed;
  int empty_polls = 0;
  // int 16h services 00h and 01h drop keys only an enhanced keyboard has.
  bool bios_drops_enhanced_keys = true;
  // A console read of an extended key leaves its scan code for the next read.
  bool console_scan_pending = false;
  uint8_t console_scan = 0;

  // Text screen of the active page.
  int rows = 25;
  int columns = 80;
  bool ega = true;
  std::vector<uint16_t> cells;  // character | attribute << 8
  int cursor_row[8] = {};
  int cursor_column[8] = {};
  uint8_t active_page = 0;
  int bell_count = 0;
  std::string stdout_bytes;
  bool stdout_redirected = false;
  // Standard error (handle 2) goes to the console whatever standard output does.
  std::string stderr_bytes;

  // DOS file system: upper-case paths without drive, components joined by '\'.
  std::map<std::string, SimFile> files;
  std::map<uint16_t, SimHandle> handles;
  int handle_limit = 15;   // handles the program may hold besides the standard five
  uint32_t disk_free = 1u << 20;
  bool drive_a_empty = true;
  bool close_fails = false;
  // The file named here is cut to shrink_to bytes once shrink_after_reads
  // reads have been made of it.
  std::string shrink_path;
  int shrink_after_reads = -1;
  uint32_t shrink_to = 0;
  // When above 0: the disk call (open, create, read, write, close, delete,
  // rename, attributes, find) that brings it to 0 raises a critical error.
  int critical_error_countdown = 0;
  uint32_t critical_error_vector = kDosCriticalErrorHandler;
  // The vector as the program left it; DOS then puts back the one kept in
  // the program segment prefix (the one before the program started).
  uint32_t critical_error_vector_at_exit = kDosCriticalErrorHandler;
  SimAnswer critical_answer = SimAnswer::kFail;
  // When above 0: the file call (the disk calls above and seek) that brings
  // it to 0 fails with fail_error and changes nothing; with fail_persists
  // every later one fails as well. fail_calls counts the calls made.
  int fail_countdown = 0;
  bool fail_persists = false;
  bool failing = false;
  uint16_t fail_error = 5;
  int fail_calls = 0;
  // DOSBox on a full host disk: a write says every byte went out and none
  // lands; the close succeeds.
  bool writes_vanish = false;
  int dos_error_prompts = 0;
  int program_handler_calls = 0;
  // What the program wrote to DOS devices (NUL, CON, LPT1, ...) through
  // handles it opened by their names.
  std::string device_bytes;
  uint8_t* transfer_area = nullptr;
  std::vector<std::string> os_calls;

  // BREAK ON (DOS checks for Ctrl+C at every call) or OFF (at console
  // calls only). When above 0: the user types Ctrl+C right after the file
  // call that brings ctrl_c_countdown to 0; DOS then ends the program (exit
  // code 0, "^C") at the next call that checks.
  bool break_checking = false;
  int ctrl_c_countdown = 0;
  bool ctrl_c_pending = false;
  // The bytes free on the disk as 36h tells them (whole clusters on a real
  // disk); disk_free when not set. The drive last asked about (1 A:, ...;
  // 0 the current one), -1 before any.
  int64_t free_bytes_told = -1;
  int last_free_drive = -1;

  // PSP offsets 80h-FFh.
  uint8_t psp_tail[0x80] = {};
};

extern SimPc sim;

// The program ends: DOS puts back the critical-error vector of its start.
void sim_program_ended();
// A fresh machine: an AT BIOS with its empty ring at 1Eh-3Dh, status byte
// 0, a cleared 80x25 screen.
void sim_reset();
// The command tail as DOS stores it (at most 126 bytes, then CR).
void sim_set_command_tail(const std::string& tail);
// Stores keys in the ring as the keyboard interrupt does, at the tail.
void sim_type_ahead(const std::vector<KeyWord>& keys);
// Keys the user will type one at a time while the program waits.
void sim_type(const std::vector<KeyWord>& keys);
// Keys that arrive together while the program waits: one ends the wait, the
// rest land in the ring behind it.
void sim_type_together(const std::vector<KeyWord>& keys);
// The keyboard interrupt storing one key word; false when the ring is full.
bool sim_store_key(KeyWord key);

// Files by name as DOS would find them ("c:\\dir\\a.dat", "a.dat"); ""
// for a name DOS finds no file by (a colon past the drive, a backslash at
// the end).
std::string sim_path(const std::string& dos_name);
void sim_add_file(const std::string& dos_name, const std::string& bytes,
                  uint8_t attributes = kAttrArchive);
void sim_add_directory(const std::string& dos_name);
bool sim_has_file(const std::string& dos_name);
std::string sim_file_bytes(const std::string& dos_name);
// A path (sim_path form) that DOS takes for a device: CON, PRN, AUX, NUL,
// CLOCK$, COM1-COM4 or LPT1-LPT3 as its last part, with any extension.
bool sim_is_device(const std::string& path);

// The characters of a 1-based screen row, trailing blanks kept.
std::string sim_row(int row);
// The same with trailing blanks removed.
std::string sim_row_trimmed(int row);
// The teletype: writes bytes at the cursor of the active page as DOS console
// output does (CR, LF, BS, BEL, tab expansion, wrap, scroll).
void sim_teletype(const std::string& bytes);

// The key words waiting in the ring, from head to tail.
std::vector<KeyWord> sim_waiting_keys();
uint16_t sim_bda_word(uint16_t offset);
void sim_put_bda_word(uint16_t offset, uint16_t value);
// The ring the keyboard BIOS wraps in: first slot and one past the last.
uint16_t sim_ring_start();
uint16_t sim_ring_end();
// Moves the ring as programs that enlarge the keyboard buffer do: the
// bounds at 40:80 and 40:82, head and tail at the start.
void sim_move_ring(uint16_t start, uint16_t end);
// The slot after this one, wrapping at the ring's end.
uint16_t sim_ring_next(uint16_t slot);

#endif
