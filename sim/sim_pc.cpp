/*
 * Holds the whole state of the simulated machine in one global, sim, and gives the tests and the
 * simulated services their ways into it. Keys typed by a test wait in sim.typed, or go straight
 * into the ring in the BIOS data area, where head and tail are kept as offsets. File names pass
 * through sim_path, whose result is the key into sim.files. Text output goes through sim_teletype
 * into the cells, which the row functions read back. sim_reset puts all of this into its starting
 * state.
 */
#include "sim/sim_pc.h"
#include "sim/sim_spool.h"

SimPc sim;

static const uint16_t kRingStart = 0x1E;
static const uint16_t kRingEnd = 0x3E;

void sim_put_bda_word(uint16_t offset, uint16_t value) {
  sim.bda[offset] = static_cast<uint8_t>(value);
  sim.bda[offset + 1] = static_cast<uint8_t>(value >> 8);
}

static void put_word(uint16_t offset, uint16_t value) { sim_put_bda_word(offset, value); }

uint16_t sim_ring_start() { return sim.bios_keeps_ring_bounds ? sim_bda_word(0x80) : kRingStart; }
// The end is the offset just past the last slot: 1Eh to 3Eh is 32 bytes, or 16 slots.
uint16_t sim_ring_end() { return sim.bios_keeps_ring_bounds ? sim_bda_word(0x82) : kRingEnd; }

// In the fixed ring 3Ch is the last slot: 3Ch + 2 reaches the end, 3Eh, so the next slot is 1Eh.
uint16_t sim_ring_next(uint16_t slot) {
  return static_cast<uint16_t>(slot + 2 >= sim_ring_end() ? sim_ring_start() : slot + 2);
}

// Head and tail both go to the new start, which leaves the ring empty: keys still waiting are
// lost.
void sim_move_ring(uint16_t start, uint16_t end) {
  put_word(0x80, start);
  put_word(0x82, end);
  put_word(0x1A, start);
  put_word(0x1C, start);
}

uint16_t sim_bda_word(uint16_t offset) {
  return static_cast<uint16_t>(sim.bda[offset] | sim.bda[offset + 1] << 8);
}

// Has to run once for each program end, before SimExit is thrown. It records the vector as the
// program left it and then puts DOS's own back; a second call would record DOS's vector instead.
void sim_program_ended() {
  sim.critical_error_vector_at_exit = sim.critical_error_vector;
  sim.critical_error_vector = kDosCriticalErrorHandler;
}

void sim_reset() {
  sim = SimPc();
  // The ring can be set up only after the line above, which replaces the BIOS data area along with
  // everything else in sim.
  sim_move_ring(kRingStart, kRingEnd);
  sim.cells.assign(static_cast<size_t>(sim.rows * sim.columns), 0x0720);
  // Text mode 3, 80 columns, 25 rows, page 0 at the start of video memory.
  sim.bda[0x49] = 3;
  put_word(0x4A, static_cast<uint16_t>(sim.columns));
  sim.bda[0x84] = static_cast<uint8_t>(sim.rows - 1);
  sim_set_bios_clock(kSimClockAtReset);
  sim_set_command_tail("");
}

void sim_set_command_tail(const std::string& tail) {
  // The tail area has 128 bytes: the length byte, at most 126 characters and the closing 0Dh,
  // which the length does not count. Longer text is cut.
  size_t n = tail.size() < 126 ? tail.size() : 126;
  sim.psp_tail[0] = static_cast<uint8_t>(n);
  for (size_t i = 0; i < n; ++i) sim.psp_tail[1 + i] = static_cast<uint8_t>(tail[i]);
  sim.psp_tail[1 + n] = 0x0D;
}

bool sim_store_key(KeyWord key) {
  uint16_t tail = sim_bda_word(0x1C);
  uint16_t next = sim_ring_next(tail);
  // One slot stays free, since head equal to tail means empty: 16 slots hold 15 keys.
  if (next == sim_bda_word(0x1A)) {
    ++sim.bell_count;  // the BIOS beeps at a full buffer and drops the key
    return false;
  }
  put_word(tail, key);
  put_word(0x1C, next);
  return true;
}

// Each key is a batch of its own, so sim_wait_for_key hands them out one per wait;
// sim_type_together makes one batch that arrives at once.
void sim_type(const std::vector<KeyWord>& keys) {
  for (KeyWord key : keys) sim.typed.push_back({key});
}

void sim_type_together(const std::vector<KeyWord>& keys) { sim.typed.push_back(keys); }

void sim_type_ahead(const std::vector<KeyWord>& keys) {
  for (KeyWord key : keys) sim_store_key(key);
}

std::vector<KeyWord> sim_waiting_keys() {
  std::vector<KeyWord> keys;
  uint16_t head = sim_bda_word(0x1A);
  uint16_t tail = sim_bda_word(0x1C);
  // The guard ends the walk even when head can never meet tail, as with a damaged pointer.
  for (int guard = 0; head != tail && guard < 0x80; ++guard) {
    keys.push_back(sim_bda_word(head));
    head = sim_ring_next(head);
  }
  return keys;
}

// --- files ---------------------------------------------------------------

// DOS keeps a name as 8 and 3 characters padded with blanks, so blanks at
// the end of either part are no part of the name.
static std::string without_trailing_blanks(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// "LONGFILENAME.TEXT" becomes "LONGFILE.TEX"; the parts are cut without an error, as DOS does.
static std::string component_8_3(const std::string& part) {
  if (part == "." || part == "..") return part;
  size_t dot = part.find('.');
  std::string base = without_trailing_blanks(part.substr(0, dot).substr(0, 8));
  std::string extension =
      dot == std::string::npos ? "" : without_trailing_blanks(part.substr(dot + 1).substr(0, 3));
  return extension.empty() ? base : base + "." + extension;  // "NOEXT." names NOEXT
}

// Directory and extension do not matter, so "DIR\NUL.TXT" is a device. The comparison is in
// capitals, which sim_path supplies.
bool sim_is_device(const std::string& path) {
  static const char* const kDevices[] = {"CON",  "PRN",  "AUX",  "NUL",  "CLOCK$", "COM1",
                                         "COM2", "COM3", "COM4", "LPT1", "LPT2",   "LPT3"};
  size_t slash = path.rfind('\\');
  std::string part = path.substr(slash == std::string::npos ? 0 : slash + 1);
  std::string base = part.substr(0, part.find('.'));
  for (const char* device : kDevices)
    if (base == device) return true;
  return false;
}

// Gives each file one spelling: "c:\dir\file.text" and "DIR\FILE.TEX" both become "DIR\FILE.TEX",
// while "a:x" keeps its drive as "A:X". An empty result stands for the root as well as for a name
// that cannot exist, so callers test for it.
std::string sim_path(const std::string& dos_name) {
  std::string name;
  for (char c : dos_name) name += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 0x20) : c;
  // A drive is a letter: DOS finds nothing on any other (invalid drive).
  if (name.size() >= 2 && name[1] == ':' && (name[0] < 'A' || name[0] > 'Z')) return "";
  if (name.size() >= 2 && name[1] == ':') name = name.substr(0, 2) == "C:" ? name.substr(2) : name;
  // A colon names the drive, and only there: anywhere else DOS finds no path.
  if (name.find(':', name.size() >= 2 && name[1] == ':' ? 2 : 0) != std::string::npos) return "";
  // A name that ends in a backslash names no file, only a directory; blanks
  // at the end are no part of a name.
  name = without_trailing_blanks(name);
  if (!name.empty() && name.back() == '\\' && name != "\\") return "";
  // Another drive's letter stays in front of the path; the 8.3 rule is the
  // components' own.
  std::string drive;
  if (name.size() >= 2 && name[1] == ':') {
    drive = name.substr(0, 2);
    name = name.substr(2);
  }
  std::string path;
  size_t start = 0;
  while (start <= name.size()) {
    size_t end = name.find('\\', start);
    if (end == std::string::npos) end = name.size();
    std::string part = name.substr(start, end - start);
    if (!part.empty()) path += (path.empty() ? "" : "\\") + component_8_3(part);
    start = end + 1;
  }
  return drive + path;
}

// Replaces any entry of that name and does not touch sim.disk_free or make the parent directory.
void sim_add_file(const std::string& dos_name, const std::string& bytes, uint8_t attributes) {
  SimFile file;
  file.bytes.assign(bytes.begin(), bytes.end());
  file.attributes = attributes;
  sim.files[sim_path(dos_name)] = file;
}

void sim_add_directory(const std::string& dos_name) {
  SimFile dir;
  dir.attributes = kAttrDirectory;
  sim.files[sim_path(dos_name)] = dir;
}

bool sim_has_file(const std::string& dos_name) { return sim.files.count(sim_path(dos_name)) != 0; }

std::string sim_file_bytes(const std::string& dos_name) {
  const SimFile& file = sim.files.at(sim_path(dos_name));
  return std::string(file.bytes.begin(), file.bytes.end());
}

// --- screen --------------------------------------------------------------

std::string sim_row(int row) {
  // Rows count from 1 here, while the cursor rows count from 0.
  std::string s;
  for (int c = 0; c < sim.columns; ++c)
    s += static_cast<char>(sim.cells[static_cast<size_t>((row - 1) * sim.columns + c)] & 0xFF);
  return s;
}

std::string sim_row_trimmed(int row) {
  std::string s = sim_row(row);
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

static void scroll_up() {
  sim.cells.erase(sim.cells.begin(), sim.cells.begin() + sim.columns);
  sim.cells.insert(sim.cells.end(), static_cast<size_t>(sim.columns), 0x0720);
}

static void line_feed(int& row) {
  if (row + 1 < sim.rows) {
    ++row;
  } else {
    scroll_up();
  }
}

void sim_teletype(const std::string& bytes) {
  // The cursor is held by reference, so the nested call for a tab moves the same column that the
  // loop tests. From column 5 a tab writes three blanks and stops at 8; from 8 it writes eight.
  int& row = sim.cursor_row[sim.active_page];
  int& column = sim.cursor_column[sim.active_page];
  for (char ch : bytes) {
    uint8_t c = static_cast<uint8_t>(ch);
    switch (c) {
      case 0x07: ++sim.bell_count; break;
      case 0x08: if (column > 0) --column; break;
      case 0x0A: line_feed(row); break;
      case 0x0D: column = 0; break;
      case 0x09:
        do sim_teletype(" ");
        while (column % 8 != 0);
        break;
      default:
        if (row < sim.rows && column < sim.columns)
          sim.cells[static_cast<size_t>(row * sim.columns + column)] =
              static_cast<uint16_t>(0x0700 | c);
        // The cursor wraps as soon as the last column is filled, so a full row followed by CR LF
        // leaves an empty row below it.
        if (++column >= sim.columns) {
          column = 0;
          line_feed(row);
        }
    }
  }
}
