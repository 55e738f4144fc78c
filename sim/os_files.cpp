// DOS handle file services of the simulated PC, on an in-memory file system
// with attributes, a handle limit, a disk that fills and critical errors.
#include "platform/os_files.h"

#include "platform/os_probe.h"
#include "sim/sim_disk.h"
#include "sim/sim_files.h"
#include "sim/sim_pc.h"
#include "sim/sim_spool.h"

// New handles number from 5 because DOS gives 0 to 4 to the standard devices.
static const uint16_t kFirstProgramHandle = 5;
static const uint16_t kErrorInvalidHandle = 6;
static const uint16_t kSimStandardError = 2;

// "DIR\SUB\F.TXT" gives "DIR\SUB"; a path without a backslash, such as "F.TXT", gives "", the
// root.
std::string sim_parent(const std::string& path) {
  size_t slash = path.rfind('\\');
  return slash == std::string::npos ? "" : path.substr(0, slash);
}

// The root has no entry of its own in sim.files, so the empty path counts as existing without a
// lookup.
bool sim_directory_exists(const std::string& path) {
  if (path.empty()) return true;
  auto it = sim.files.find(path);
  return it != sim.files.end() && (it->second.attributes & kAttrDirectory);
}

bool sim_critical_error_in(const std::string& call, const char* name, bool& ignored) {
  // The countdown steps on the call itself: 1 raises the error in this call, 2 in the next one,
  // and 0 means none is due.
  bool raise = sim.critical_error_countdown > 0 && --sim.critical_error_countdown == 0;
  // Calls that work on a handle pass "" as the name; name[0] is tested first, so name[1] is read
  // only after a letter A.
  if ((name[0] == 'A' || name[0] == 'a') && name[1] == ':' && sim.drive_a_empty) raise = true;
  if (!raise) return false;
  sim.os_calls.push_back("critical error in " + call);
  if (sim.critical_error_vector == kProgramWriteErrorHandler) {
    // The program's write handler hands the error to DOS's prompt; any
    // answer but retry sets its flag and fails the call.
    ++sim.dos_error_prompts;
    ++sim.program_handler_calls;
    // Retry returns before the flag is set, so the call goes on as though nothing had happened and
    // the program sees no trace of the error.
    if (sim.critical_answer == SimAnswer::kRetry) return false;
    write_error_flag = 1;
    ignored = false;
  } else if (sim.critical_error_vector == kProgramCriticalErrorHandler) {
    // The program's handler: interrupts on, its flag set, answer ignore.
    ++sim.program_handler_calls;
    sim.interrupts_enabled = true;
    critical_error_flag = 1;
    ignored = true;
  } else {
    // DOS's own handler asks "Abort, Retry, Fail?": retry does the call
    // again, abort ends the program, fail fails the call.
    ++sim.dos_error_prompts;
    if (sim.critical_answer == SimAnswer::kRetry) return false;
    if (sim.critical_answer == SimAnswer::kAbort) throw SimExit{0};
    ignored = false;
  }
  return true;
}

void sim_check_ctrl_c(bool console_call) {
  if (!sim.ctrl_c_pending || !(console_call || sim.break_checking)) return;
  // The flag is cleared and sim_program_ended has run before the throw, because nothing after the
  // throw is carried out: the exit vector must be recorded here, and the same Ctrl+C must not end
  // a later run.
  sim.ctrl_c_pending = false;
  sim.os_calls.push_back("ended by Ctrl+C");
  sim_program_ended();
  throw SimExit{0};
}

// The order of the steps matters. Ctrl+C is checked before its countdown is stepped, so one that
// falls due in this call is noticed only by the next call that checks. A failure by countdown then
// returns before the critical-error countdown is touched, so such a call does not use that one up.
bool sim_file_call_fails(const std::string& call, const char* name, bool reaches_disk, uint16_t& error) {
  sim_check_ctrl_c(false);
  if (sim.ctrl_c_countdown > 0 && --sim.ctrl_c_countdown == 0) sim.ctrl_c_pending = true;
  ++sim.fail_calls;
  if (sim.fail_countdown > 0 && --sim.fail_countdown == 0) sim.failing = true;
  if (sim.failing) {
    // With fail_persists set the flag stays up and each later call counted here fails too;
    // otherwise only this one does.
    sim.failing = sim.fail_persists;
    sim.os_calls.push_back("failed " + call);
    error = sim.fail_error;
    return true;
  }
  bool ignored = false;
  // A call that does not reach the disk skips sim_critical_error_in altogether and so leaves its
  // countdown alone. The value of ignored is not used: for a file call, any critical error
  // reported as raised becomes a failure with the same code.
  if (!reaches_disk || !sim_critical_error_in(call, name, ignored)) return false;
  error = kErrorFailOnCriticalError;
  return true;
}

static bool has_wildcard(const std::string& path) {
  return path.find_first_of("*?") != std::string::npos;
}

// Stores the code and returns false, so a caller can report an error in a single return statement.
static bool fail(uint16_t& out, uint16_t error) {
  out = error;
  return false;
}

// Takes the lowest free number from 5 up, as DOS does: with 5 and 7 open, the next handle is 6.
// The limit is compared with the entries of sim.handles, and on failure out holds the error code
// instead of a handle.
static bool new_handle(const std::string& path, bool writable, uint16_t& out, bool device = false) {
  if (static_cast<int>(sim.handles.size()) >= sim.handle_limit) return fail(out, kErrorTooManyOpenFiles);
  uint16_t handle = kFirstProgramHandle;
  while (sim.handles.count(handle)) ++handle;
  sim.handles[handle] = SimHandle{path, 0, writable, device};
  out = handle;
  return true;
}

// A device name in an existing directory opens the device, whatever the
// call: DOS looks for devices before files.
static bool names_device(const std::string& path) {
  return sim_is_device(path) && sim_directory_exists(sim_parent(path));
}

// The space a file's bytes took goes back to the disk.
static void free_bytes_of(SimFile& file) {
  sim.disk_free += static_cast<uint32_t>(file.bytes.size());
  file.bytes.clear();
}

// The order of the tests decides which error the program sees: a missing directory is reported
// before a missing file, and a device is found before the file table is searched. A name that
// sim_path turns into "" passes the directory test as the root and ends as file not found.
static bool open_existing(const char* name, bool writable, uint16_t& out) {
  sim.os_calls.push_back(std::string(writable ? "open_read_write " : "open_read_only ") + name);
  uint16_t error = 0;
  if (sim_file_call_fails("open", name, true, error)) return fail(out, error);
  std::string path = sim_path(name);
  if (!sim_directory_exists(sim_parent(path))) return fail(out, kErrorPathNotFound);
  if (names_device(path)) return new_handle(path, writable, out, true);
  auto it = sim.files.find(path);
  if (path.empty() || has_wildcard(path) || it == sim.files.end()) return fail(out, kErrorFileNotFound);
  if (it->second.attributes & kAttrDirectory) return fail(out, kErrorAccessDenied);
  // host_read_only refuses a write open like the attribute does, but os_get_attributes returns
  // only the attributes, so the program learns of it just by trying.
  if (writable && ((it->second.attributes & kAttrReadOnly) || it->second.host_read_only))
    return fail(out, kErrorAccessDenied);
  return new_handle(path, writable, out);
}

bool os_open_read_write(const char* name, uint16_t& handle_or_error) {
  return open_existing(name, true, handle_or_error);
}

bool os_open_read_only(const char* name, uint16_t& handle_or_error) {
  return open_existing(name, false, handle_or_error);
}

bool os_create(const char* name, uint16_t& handle_or_error) {
  sim.os_calls.push_back(std::string("create ") + name);
  uint16_t error = 0;
  if (sim_file_call_fails("create", name, true, error)) return fail(handle_or_error, error);
  std::string path = sim_path(name);
  // Unlike an open, a create answers path not found for an empty path or a wildcard.
  if (path.empty() || has_wildcard(path) || !sim_directory_exists(sim_parent(path)))
    return fail(handle_or_error, kErrorPathNotFound);
  if (names_device(path)) return new_handle(path, true, handle_or_error, true);
  auto it = sim.files.find(path);
  if (it != sim.files.end() && (it->second.attributes & (kAttrDirectory | kAttrReadOnly)))
    return fail(handle_or_error, kErrorAccessDenied);
  // new_handle makes this test as well, but by then the old bytes would be gone: a create that
  // fails for want of a handle must leave an existing file whole.
  if (static_cast<int>(sim.handles.size()) >= sim.handle_limit)
    return fail(handle_or_error, kErrorTooManyOpenFiles);
  // The lookup makes an empty entry for a new name. An existing file keeps its entry but loses its
  // bytes, and its attributes become archive alone, so a hidden or system file does not stay one.
  SimFile& file = sim.files[path];
  free_bytes_of(file);
  file.attributes = kAttrArchive;
  return new_handle(path, true, handle_or_error);
}

bool os_delete(const char* name) {
  sim.os_calls.push_back(std::string("delete ") + name);
  uint16_t error = 0;
  if (sim_file_call_fails("delete", name, true, error)) return false;
  std::string path = sim_path(name);
  auto it = sim.files.find(path);
  if (names_device(path) || has_wildcard(path) || it == sim.files.end() ||
      (it->second.attributes & (kAttrDirectory | kAttrReadOnly)))
    return false;
  // The space is given back before the erase, since the entry holds the only record of the size.
  free_bytes_of(it->second);
  sim.files.erase(it);
  return true;
}

// A file or a directory (with what it holds, as DOSBox and FreeDOS do),
// not a device, gets a name that nothing has yet, in an existing
// directory; it keeps its bytes and attributes.
bool os_rename(const char* old_name, const char* new_name) {
  sim.os_calls.push_back(std::string("rename ") + old_name + " " + new_name);
  uint16_t error = 0;
  if (sim_file_call_fails("rename", old_name, true, error)) return false;
  std::string from = sim_path(old_name);
  std::string to = sim_path(new_name);
  auto it = sim.files.find(from);
  // The last test refuses a new name equal to the old one or below it, which would move a
  // directory into itself. The added backslashes make it compare whole components: from "A", the
  // name "A\B" is refused while "AB" is allowed.
  if (names_device(from) || names_device(to) || has_wildcard(from) || has_wildcard(to) || to.empty() ||
      it == sim.files.end() || sim.files.count(to) || !sim_directory_exists(sim_parent(to)) ||
      (to + "\\").rfind(from + "\\", 0) == 0)
    return false;
  // Renamed entries wait in a map of their own until the walk is over, so the loop never meets a
  // name it has just made.
  std::map<std::string, SimFile> moved;
  for (auto entry = sim.files.begin(); entry != sim.files.end();) {
    bool under = entry->first == from || entry->first.rfind(from + "\\", 0) == 0;
    if (!under) {
      ++entry;
      continue;
    }
    // Only the front of the path is exchanged: with "OLD" renamed to "NEW", "OLD\F.TXT" becomes
    // "NEW" plus "\F.TXT".
    moved[to + entry->first.substr(from.size())] = entry->second;
    entry = sim.files.erase(entry);
  }
  sim.files.insert(moved.begin(), moved.end());
  // A handle finds its bytes by path at each call, so one open on the renamed file must follow it;
  // a write under the old name would make a new, empty entry.
  for (auto& [number, handle] : sim.handles)
    if (handle.path == from) handle.path = to;
  return true;
}

bool os_get_attributes(const char* name, uint16_t& attributes_or_error) {
  sim.os_calls.push_back(std::string("get_attributes ") + name);
  if (sim_file_call_fails("get_attributes", name, true, attributes_or_error)) return false;
  std::string path = sim_path(name);
  if (!sim_directory_exists(sim_parent(path))) return fail(attributes_or_error, kErrorPathNotFound);
  auto it = sim.files.find(path);
  if (path.empty() || has_wildcard(path) || it == sim.files.end()) return fail(attributes_or_error, kErrorFileNotFound);
  attributes_or_error = it->second.attributes;
  return true;
}

bool os_set_attributes(const char* name, uint16_t attributes) {
  sim.os_calls.push_back(std::string("set_attributes ") + name);
  uint16_t error = 0;
  if (sim_file_call_fails("set_attributes", name, true, error)) return false;
  auto it = sim.files.find(sim_path(name));
  // 27h allows the read-only, hidden, system and archive bits. 21h is accepted, while 10h, the
  // directory bit, is refused.
  if (it == sim.files.end() || (it->second.attributes & kAttrDirectory) || (attributes & ~0x27u)) return false;
  it->second.attributes = static_cast<uint8_t>(attributes);
  return true;
}

// This call does not go through sim_file_call_fails, so it moves none of the countdowns and does
// not check for Ctrl+C.
bool os_device_info(uint16_t handle, uint16_t& info_or_error) {
  sim.os_calls.push_back("device_info");
  auto it = sim.handles.find(handle);
  if (it == sim.handles.end()) return fail(info_or_error, kErrorInvalidHandle);
  // DOS's words: 80h and the device's bits for a device, the drive (C: is
  // 2) for a file.
  info_or_error = it->second.device ? 0x80C4 : 0x0002;
  return true;
}

bool os_close(uint16_t handle) {
  sim.os_calls.push_back("close");
  auto it = sim.handles.find(handle);
  if (it == sim.handles.end()) return false;
  // Only a file written through the handle has buffers for the close to
  // write out, where a critical error can happen.
  uint16_t error = 0;
  bool flushes = it->second.written && !it->second.device;
  // A failed close leaves the handle in sim.handles, where it still counts toward the limit.
  if (sim.close_fails || sim_file_call_fails("close", "", flushes, error)) return false;
  sim.handles.erase(handle);
  return true;
}

bool os_seek(uint16_t handle, uint32_t offset, uint8_t origin, uint32_t& position) {
  auto it = sim.handles.find(handle);
  if (it == sim.handles.end() || origin > 2) {
    position = kErrorInvalidHandle;
    return false;
  }
  uint16_t error = 0;
  if (sim_file_call_fails("seek", "", false, error)) {
    position = error;
    return false;
  }
  int64_t end = it->second.device ? 0 : sim.files[it->second.path].bytes.size();
  int64_t base = origin == 0 ? 0 : origin == 1 ? it->second.position : end;
  // The offset is unsigned from the start of the file and signed from the position or the end.
  // FFFFFFFFh from the end of a 10-byte file is 10 - 1 = 9. The sum is made in 64 bits so that a
  // target before the start shows as negative.
  int64_t target = base + (origin == 0 ? static_cast<int64_t>(offset) : static_cast<int32_t>(offset));
  if (target < 0) {
    position = 0x19;  // seek error
    return false;
  }
  it->second.position = static_cast<uint32_t>(target);
  position = it->second.position;
  return true;
}

bool os_read(uint16_t handle, uint8_t* address, uint16_t count, uint16_t& count_or_error) {
  auto it = sim.handles.find(handle);
  if (it == sim.handles.end()) return fail(count_or_error, kErrorInvalidHandle);
  uint16_t error = 0;
  if (sim_file_call_fails("read", "", true, error)) return fail(count_or_error, error);
  SimHandle& h = it->second;
  if (h.device) {
    count_or_error = 0;  // NUL, and the other devices here, give the end of the file at once
    return true;
  }
  SimFile& file = sim.files[h.path];
  // Only reads of shrink_path step the counter: 0 cuts the file before this read, 2 lets two reads
  // pass and cuts before the third. It then stands at -1, so the cut happens once.
  if (h.path == sim.shrink_path && sim.shrink_after_reads >= 0 && sim.shrink_after_reads-- == 0 &&
      file.bytes.size() > sim.shrink_to)
    file.bytes.resize(sim.shrink_to);
  uint16_t n = 0;
  while (n < count && h.position < file.bytes.size()) address[n++] = file.bytes[h.position++];
  // A count below the one asked for marks the end of the file; at or past the end it is 0, and the
  // call still succeeds.
  count_or_error = n;
  return true;
}

bool os_drive_holds(const char* name, uint16_t length) {
  // The low five bits of the letter give DOS's drive number in either case: "C" (43h) and "c"
  // (63h) both give 3. A name without a drive gives 0, the default drive.
  int drive = name[0] != 0 && name[1] == ':' ? name[0] & 0x1F : 0;
  sim.last_free_drive = drive;
  return length <= (sim.free_bytes_told >= 0 ? sim.free_bytes_told : static_cast<int64_t>(sim.disk_free));
}

bool os_write(uint16_t handle, const uint8_t* address, uint16_t count, uint16_t& count_or_error) {
  // The check comes before any byte is kept, so a pending Ctrl+C ends the program with this output
  // unwritten.
  if (handle == kStandardOutput || handle == kSimStandardError) sim_check_ctrl_c(true);
  if (handle == kStandardOutput) {
    std::string bytes(reinterpret_cast<const char*>(address), count);
    sim.stdout_bytes += bytes;
    if (!sim.stdout_redirected) sim_teletype(bytes);
    if (sim_spool.after_output) sim_spool.after_output();
    count_or_error = count;
    return true;
  }
  if (handle == kSimStandardError) {
    std::string bytes(reinterpret_cast<const char*>(address), count);
    sim.stderr_bytes += bytes;
    sim_teletype(bytes);
    count_or_error = count;
    return true;
  }
  auto it = sim.handles.find(handle);
  if (it == sim.handles.end()) return fail(count_or_error, kErrorInvalidHandle);
  if (!it->second.writable) return fail(count_or_error, kErrorAccessDenied);
  uint16_t error = 0;
  // Handle errors return above this line, so a write to a bad or read-only handle does not step
  // the countdowns.
  if (sim_file_call_fails("write", "", true, error)) return fail(count_or_error, error);
  SimHandle& h = it->second;
  // os_close reads this mark to decide whether the close can meet a critical error.
  h.written = true;
  if (h.device) {
    sim.device_bytes.append(reinterpret_cast<const char*>(address), count);
    count_or_error = count;
    return true;
  }
  std::vector<uint8_t>& bytes = sim.files[h.path].bytes;
  // The write claims full success, but neither the bytes nor the position change.
  if (sim.writes_vanish) {
    count_or_error = count;
    return true;
  }
  if (count == 0) {
    // A write of no bytes cuts the file at the position.
    if (h.position < bytes.size()) sim.disk_free += static_cast<uint32_t>(bytes.size() - h.position);
    bytes.resize(h.position);
    count_or_error = 0;
    return true;
  }
  uint16_t n = 0;
  // A byte that lengthens the file takes one from the free space. When that reaches 0 the loop
  // stops early.
  while (n < count && sim.disk_free > 0) {
    if (h.position >= bytes.size()) {
      bytes.resize(h.position + 1);
      --sim.disk_free;
    }
    bytes[h.position++] = address[n++];
  }
  // A full disk is no error here: appending 300 bytes with 100 free returns true with a count of
  // 100, so the caller has to compare the counts.
  count_or_error = n;
  return true;
}
