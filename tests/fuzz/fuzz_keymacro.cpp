// KEYMACRO.COM's key-list parser through a whole run: the input is the PSP's
// count byte (any value) and up to 127 tail bytes, against a small disk,
// once with room and once full.
// The sanitizers catch a write outside a buffer; the invariants below catch
// a file written for a refused list, a written macro that KEYFEED would not
// play whole, and a listing that is not what KEYFEED loads.
#include <string.h>

#include "keymacro/arguments.h"
#include "keymacro/keymacro.h"
#include "keymacro/keymacro_tail_main.h"
#include "keyspool/feeder.h"
#include "macro/spool_macro.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/fuzz/invariants.h"
#include "tests/fuzz/key_model.h"
#include "tests/unit/bench.h"

static void add_disk() {
  sim_add_file("M.DAT", bytes({'a', 0x60, 0x00, 0x3B, 0x60}));
  sim_add_file("RO.DAT", bytes({'r', 0x60}), kAttrReadOnly);
  sim_add_file("H.DAT", bytes({'h', 0x60}), kAttrHidden);
  sim_add_file("BQ.DAT", "a```b`");
  sim_add_file("LONE.DAT", bytes({'a', 0x60, 0x00, 0x60, 0x60, 'b', 0x60}));
  sim_add_file("EMPTY.DAT", "");
  std::string big;
  for (int i = 0; i < 300; ++i) big += static_cast<char>(i * 37 + 11);
  sim_add_file("BIG.DAT", big);
  sim_add_directory("DIR");
  sim_add_file("DIR\\IN.DAT", bytes({'i', 0x60}));
}

// The macro text KEYTAPER would record for these key words.
static std::string recorded(const std::vector<uint16_t>& keys) {
  std::string text;
  for (uint16_t k : keys) {
    if ((k & 0xFF) != 0) {
      text += static_cast<char>(k & 0xFF);
    } else {
      text += '\0';
      text += static_cast<char>(k >> 8);
    }
    text += '`';
  }
  return text;
}

// The warning lines for keys a basic BIOS drops, each ending with CR LF.
static size_t count_warnings(const std::string& s) {
  const std::string warning = ": warning: programs that read keys the old way never see it\r\n";
  size_t n = 0;
  for (size_t at = s.find(warning); at != std::string::npos; at = s.find(warning, at + 1)) ++n;
  return n;
}

static size_t count_lines(const std::string& s) {
  size_t n = 0;
  for (size_t at = 0; (at = s.find("\r\n", at)) != std::string::npos; at += 2) ++n;
  return n;
}

// The one line that says a file was written, "NAME: N keys": its N, or -1
// when the output is no such line.
static long said_keys(const std::string& out) {
  size_t end = out.find("\r\n");
  if (end == std::string::npos || end + 2 != out.size()) return -1;
  size_t colon = out.rfind(": ", end);
  if (colon == std::string::npos) return -1;
  std::string count = out.substr(colon + 2, end - colon - 2);
  char* after = nullptr;
  long n = strtol(count.c_str(), &after, 10);
  if (after == count.c_str() || std::string(after) != (n == 1 ? " key" : " keys")) return -1;
  return n;
}

// The key words of the listing's key lines, in order.
static std::vector<uint16_t> listed_words(const std::string& out) {
  std::vector<uint16_t> words;
  for (size_t at = 0, end; (end = out.find("\r\n", at)) != std::string::npos; at = end + 2) {
    std::string line = out.substr(at, end - at);
    if (line.compare(0, 8, "KEYSPOOL") == 0) break;  // what only KEYSPOOL plays
    if (line.size() == 21 && line[20] == 'h') words.push_back(static_cast<uint16_t>(strtoul(line.substr(16, 4).c_str(), nullptr, 16)));
  }
  return words;
}

// The tail holds the argument /S (a spool macro), as KEYMACRO splits it.
static bool asks_spool_macro() {
  static TailArguments args;
  split_command_tail(ByteView{sim.psp_tail + 1, static_cast<uint16_t>(sim.psp_tail[0] < 127 ? sim.psp_tail[0] : 127)},
                     args);
  for (uint16_t i = 1; i < args.list.count; ++i) {
    ByteView a = args.list.items[i];
    if (a.length == 2 && a.data[0] == '/' && (a.data[1] | 0x20) == 's') return true;
  }
  return false;
}

// One run of the tail on a fresh disk with this much room; before is the
// disk as the run found it.
static int run_on(const uint8_t* data, size_t size, uint32_t disk_free, invariants::FileSet& before) {
  InputReader in = {data, size};
  sim_reset();
  add_disk();
  sim.disk_free = disk_free;
  set_raw_command_tail(in);
  before = sim.files;
  int code;
  try {
    code = keymacro_tail_main();
  } catch (const std::exception& e) {
    fuzz_fail(std::string("the simulated PC threw: ") + e.what());
  }
  if (code != 0 && code != 1) fuzz_fail("exit code " + std::to_string(code));
  if (!sim.handles.empty()) fuzz_fail("a handle is left open");
  if (!sim.device_bytes.empty()) fuzz_fail("a macro was written to a device");
  return code;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // First on a disk with 3 bytes free: too few for any macro beside the old
  // file, though M.DAT's own 5 bytes would have held a short one.
  invariants::FileSet before;
  int full_code = run_on(data, size, 3, before);
  const invariants::FileSet on_full_disk = sim.files;
  int code = run_on(data, size, 1u << 20, before);
  // Every path is afterwards its old bytes or the complete new macro, the
  // one the run on a roomy disk wrote: never missing, never cut; exit code
  // 0 only with the new macro in place.
  for (const auto& [path, file] : before)
    if (!on_full_disk.count(path)) fuzz_fail("on a full disk " + path + " was removed");
  for (const auto& [path, file] : on_full_disk) {
    auto old = before.find(path);
    auto roomy = sim.files.find(path);
    bool is_old = old != before.end() && invariants::same_file(file, old->second);
    bool is_new = roomy != sim.files.end() && roomy->second.bytes == file.bytes;
    if (!is_old && !is_new) fuzz_fail("on a full disk " + path + " is cut or left behind");
    if (full_code == 0 && !is_new) fuzz_fail("exit 0 on a full disk but " + path + " is not the new macro");
  }

  std::vector<std::string> changed;
  for (const auto& [path, file] : sim.files) {
    auto old = before.find(path);
    if (old == before.end() || !invariants::same_file(old->second, file)) changed.push_back(path);
  }
  for (const auto& [path, file] : before)
    if (!sim.files.count(path)) fuzz_fail(path + " was removed");

  if (code == 1) {
    // A refusal or a failure: one line that says why (the argument it names
    // is shown as it stands, so a CR LF in the tail adds lines), after the
    // warnings for the keys read before it, and the disk as it was.
    if (!changed.empty()) fuzz_fail("exit 1 but " + changed[0] + " was written");
    std::string tail(reinterpret_cast<const char*>(sim.psp_tail + 1), sim.psp_tail[0] < 127 ? sim.psp_tail[0] : 127);
    size_t lines = count_lines(sim.stderr_bytes) - count_warnings(sim.stderr_bytes);
    if ((tail.find("\r\n") == std::string::npos ? lines != 1 : lines < 1) || sim.stderr_bytes.size() < 4 ||
        sim.stderr_bytes.compare(sim.stderr_bytes.size() - 2, 2, "\r\n") != 0)
      fuzz_fail("exit 1 with the message " + invariants::hex_bytes(sim.stderr_bytes));
    if (!sim.stdout_bytes.empty()) fuzz_fail("exit 1 with a listing");
    return 0;
  }
  if (changed.size() > 1) fuzz_fail("two files written: " + changed[0] + " and " + changed[1]);
  if (changed.size() == 1 && asks_spool_macro()) {
    // Written with /S: a spool macro KEYSPOOL reads, KEYFEED's keys first.
    const std::vector<uint8_t>& bytes = sim.files[changed[0]].bytes;
    static SpoolSlots slots;
    SpoolRead read = spool_macro_read(ByteView{bytes.data(), static_cast<uint16_t>(bytes.size())}, slots);
    if (read != kSpoolReadDone && !(read == kSpoolNoKeys && bytes.empty()))
      fuzz_fail(changed[0] + " holds a spool macro KEYSPOOL refuses: " +
                invariants::hex_bytes(std::string(bytes.begin(), bytes.end())));
    if (said_keys(sim.stdout_bytes) != slots.key_count) fuzz_fail("written, but said " + sim.stdout_bytes);
    std::vector<uint16_t> fed = key_model::keys_of_macro(bytes.data(), bytes.size());
    for (size_t i = 0; i < fed.size(); ++i)
      if (i >= slots.slot_count || fed[i] != slots.slot[i]) {
        bool after_pause_or_backquote = false;
        for (size_t j = 0; j <= i && j < slots.slot_count; ++j)
          after_pause_or_backquote |= slot_is_pause(slots.slot[j]) || slots.slot[j] == 0x60 || slots.slot[j] == 0x6000;
        if (!after_pause_or_backquote) fuzz_fail("KEYFEED's key " + std::to_string(i + 1) + " is not KEYSPOOL's");
      }
    return 0;
  }
  if (changed.size() == 1) {
    // Written: a macro KEYFEED plays whole, at most 15 keys, exactly as
    // KEYTAPER would record those keys; the only messages are warnings.
    const std::vector<uint8_t>& bytes = sim.files[changed[0]].bytes;
    std::vector<uint16_t> keys = key_model::keys_of_macro(bytes.data(), bytes.size());
    if (recorded(keys) != std::string(bytes.begin(), bytes.end()))
      fuzz_fail(changed[0] + " holds " + invariants::hex_bytes(std::string(bytes.begin(), bytes.end())) +
                "which KEYFEED does not play whole");
    if (keys.size() > 15) fuzz_fail("more than 15 keys written");
    if (said_keys(sim.stdout_bytes) != static_cast<long>(keys.size())) fuzz_fail("written, but said " + sim.stdout_bytes);
    for (size_t at = 0, end; (end = sim.stderr_bytes.find("\r\n", at)) != std::string::npos; at = end + 2)
      if (sim.stderr_bytes.substr(at, end - at).find(": warning: ") == std::string::npos)
        fuzz_fail("exit 0 with the message " + sim.stderr_bytes.substr(at, end - at));
    return 0;
  }
  if (sim.stdout_bytes.rfind("KEYMACRO 1.0", 0) == 0) return 0;  // the usage
  if (said_keys(sim.stdout_bytes) >= 0) {
    // A write that left a file as it was: its line, and only warnings.
    for (size_t at = 0, end; (end = sim.stderr_bytes.find("\r\n", at)) != std::string::npos; at = end + 2)
      if (sim.stderr_bytes.substr(at, end - at).find(": warning: ") == std::string::npos)
        fuzz_fail("exit 0 with the message " + sim.stderr_bytes.substr(at, end - at));
    return 0;
  }
  // A listing: its key words are what KEYFEED loads from one of the files,
  // and its count line counts them.
  if (!sim.stderr_bytes.empty()) fuzz_fail("a listing with the message " + sim.stderr_bytes);
  std::vector<uint16_t> listed = listed_words(sim.stdout_bytes);
  std::string count_line = std::to_string(listed.size()) + (listed.size() == 1 ? " key\r\n" : " keys\r\n");
  if (sim.stdout_bytes.find(count_line) == std::string::npos) fuzz_fail("no count line " + count_line);
  bool matches = false;
  for (const auto& [path, file] : sim.files)
    if ((file.attributes & kAttrDirectory) == 0 && key_model::keys_of_macro(file.bytes.data(), file.bytes.size()) == listed)
      matches = true;
  if (!matches) fuzz_fail("a listing of keys no file on the disk loads");
  return 0;
}
