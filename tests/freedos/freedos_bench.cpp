#include "tests/freedos/freedos_bench.h"

#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <stdexcept>

#include "tests/expectations/host_files.h"
#include "tests/freedos/qemu_monitor.h"

namespace {

// QEMU runs the machine by counting its instructions (-icount: 2^10 ns of
// the machine's time each, about a million a second) and, while its
// processor halts, by the host's clock (sleep=on). The machine's timer so
// runs as fast as the machine does: a busy host slows both alike.
const char kMachineTime[] = "shift=10,sleep=on";
// Limits in the machine's timer ticks (18.2 a second), which hold on any
// host: the longest run, 200 keys to a reader that polls, takes about 700
// ticks from its start, the longest key step (the boot up to the first
// prompt) about 240. They only catch a run that never ends, and each says
// what it was waiting for.
const long kRunLimitTicks = 2400;
const long kStepLimitTicks = 600;
// The timer's rate, for a log.
const double kTicksPerSecond = 18.2065;

const char kAutoexec[] = "@ECHO OFF\r\nCALL A:\\RUN.BAT\r\nA:\\QEMUEXIT\r\n";
// QEMUEXIT writes 00h to the isa-debug-exit port: QEMU then ends with 1.
const int kQemuExitStatus = 1;

// The boot floppy: KEYFEED_FREEDOS_IMG when set, else the one beside the
// project.
std::string freedos_image_path() {
  const char* chosen = getenv("KEYFEED_FREEDOS_IMG");
  return chosen && *chosen ? chosen : FREEDOS_IMAGE;
}

bool freedos_image_present() {
  struct stat s;
  return stat(freedos_image_path().c_str(), &s) == 0 && S_ISREG(s.st_mode);
}

// Host seconds, for kStalledSeconds only.
double now_seconds() {
  timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) + t.tv_nsec / 1e9;
}

void pause_briefly() {
  const timespec pause = {0, 20 * 1000 * 1000};
  nanosleep(&pause, nullptr);
}

// mtools names a file on the image as ::PATH with forward slashes.
std::string image_path(const std::string& dos_name) {
  std::string s = "::";
  for (char c : dos_name) s += c == '\\' ? '/' : c;
  return s;
}

int shell(const std::string& command) {
  int status = system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

size_t count_of(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
  return n;
}

// The screen as rows, for a log.
std::string screen_rows(const std::string& text) {
  std::string s;
  for (size_t at = 0; at + 80 <= text.size(); at += 80) {
    std::string row = text.substr(at, 80);
    while (!row.empty() && row.back() == ' ') row.pop_back();
    s += "  |" + row + "\n";
  }
  return s;
}

// A count of the machine's timer ticks in words, with the machine's
// seconds it stands for.
std::string ticks_text(long ticks) {
  return std::to_string(ticks) + " ticks (" + std::to_string(static_cast<long>(ticks / kTicksPerSecond + 0.5)) +
         " s) of the machine's time";
}

// The machine's time as the bench waits on it: its timer ticks as last
// read, and whether they stood still for kStalledSeconds of the host's.
class MachineClock {
 public:
  explicit MachineClock(QemuMonitor& monitor) : monitor_(monitor), moved_at_(now_seconds()) {}
  long ticks() {
    long read = monitor_.timer_ticks();
    if (read > ticks_) {
      ticks_ = read;
      moved_at_ = now_seconds();
    }
    return ticks_;
  }
  bool stalled() const { return now_seconds() - moved_at_ >= kStalledSeconds; }

 private:
  QemuMonitor& monitor_;
  long ticks_ = 0;
  double moved_at_;
};

// The QEMU process of one run.
class Machine {
 public:
  explicit Machine(pid_t pid) : pid_(pid) {}
  ~Machine() { kill_now(); }
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;
  bool stopped() {
    if (!ended_) ended_ = waitpid(pid_, &status_, WNOHANG) == pid_;
    return ended_;
  }
  void kill_now() {
    if (stopped()) return;
    kill(pid_, SIGKILL);
    ended_ = waitpid(pid_, &status_, 0) == pid_;
  }
  int exit_status() const { return WIFEXITED(status_) ? WEXITSTATUS(status_) : -1; }

 private:
  pid_t pid_;
  int status_ = 0;
  bool ended_ = false;
};

// QEMU with the image in drive A:, drive B: as given (empty by default), no
// display, network or ports, the exit port, the machine's time counted as
// kMachineTime says, and QMP on the socket; its output goes to the log.
pid_t start_qemu(const std::string& image, const std::string& drive_b, const std::string& socket_path,
                 const std::string& log) {
  unlink(socket_path.c_str());
  std::string drive_a = "file=" + image + ",if=floppy,index=0,format=raw";
  std::string qmp = "unix:" + socket_path + ",server=on,wait=off";
  pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("cannot start QEMU");
  if (pid == 0) {
    if (!freopen(log.c_str(), "w", stdout) || !freopen(log.c_str(), "a", stderr)) _exit(127);
    execlp("qemu-system-i386", "qemu-system-i386", "-accel", "tcg", "-icount", kMachineTime, "-drive",
           drive_a.c_str(), "-drive", drive_b.c_str(), "-boot", "a", "-m", "16", "-display", "none",
           "-no-reboot", "-nic", "none", "-serial", "none", "-parallel", "none", "-device",
           "isa-debug-exit,iobase=0xf4,iosize=0x04", "-qmp", qmp.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  return pid;
}

// What a waiting step waits for, for a log.
std::string awaited(const KeyStep& step) {
  switch (step.kind) {
    case KeyStep::kKeyAwaited: return "the machine to wait for a key";
    case KeyStep::kTicksPass: return std::to_string(step.times) + " timer ticks of the machine";
    case KeyStep::kAnswerEach: return "the screen to show \"" + step.until + "\" after \"" + step.text + "\"";
    default: break;
  }
  return "the screen to show \"" + step.text + "\"" +
         (step.times > 1 ? " " + std::to_string(step.times) + " times" : "");
}

// Waits until the machine has run the given ticks more; false when it
// stopped or its clock stood still first.
bool ticks_pass_on(MachineClock& clock, Machine& machine, long ticks) {
  long from = clock.ticks();
  while (clock.ticks() - from < ticks) {
    if (machine.stopped() || clock.stalled()) return false;
    pause_briefly();
  }
  return true;
}

// Plays one key step; "" when done, otherwise what it waited for in vain.
// The clock is read before the screen, so a state seen was there by then.
std::string play(const KeyStep& step, long limit_ticks, QemuMonitor& monitor, MachineClock& clock, Machine& machine,
                 const std::string& scratch) {
  std::string output;
  if (step.kind == KeyStep::kPress) {
    if (monitor.human("sendkey " + step.key, output) && output.empty()) return "";
    return "sendkey " + step.key + " failed: " + output;
  }
  long start = clock.ticks();
  size_t answered = 0;
  for (;;) {
    long now = clock.ticks();
    bool seen = false;
    if (step.kind == KeyStep::kScreenShows) {
      seen = count_of(monitor.screen_text(scratch), step.text) >= static_cast<size_t>(step.times);
    } else if (step.kind == KeyStep::kKeyAwaited) {
      seen = monitor.halted();
    } else if (step.kind == KeyStep::kTicksPass) {
      seen = now - start >= step.times;
    } else {
      std::string screen = monitor.screen_text(scratch);
      size_t prompts = count_of(screen, step.text);
      seen = answered > 0 && screen.find(step.until) != std::string::npos;
      if (!seen && prompts > answered && ticks_pass_on(clock, machine, 2)) {
        if (!monitor.human("sendkey " + step.key, output) || !output.empty())
          return "sendkey " + step.key + " failed: " + output;
        answered = prompts;
        continue;
      }
    }
    if (seen) return "";
    if (machine.stopped()) return "the machine stopped waiting for " + awaited(step);
    if (now - start >= limit_ticks) return "gave up after " + ticks_text(limit_ticks) + " waiting for " + awaited(step);
    if (clock.stalled())
      return "the machine's clock stood still for " + std::to_string(kStalledSeconds) + " s of the host's waiting for " +
             awaited(step);
    pause_briefly();
  }
}

// Connects to QEMU's monitor once QEMU has made its socket; false when QEMU
// ended or did not make it within kStalledSeconds.
bool reach_monitor(QemuMonitor& monitor, Machine& machine, const std::string& socket_path) {
  double start = now_seconds();
  while (!monitor.connect(socket_path)) {
    if (machine.stopped() || now_seconds() - start >= kStalledSeconds) return false;
    pause_briefly();
  }
  return true;
}

// Waits for the machine to end, at most the limit from now (since what
// names); "" when it ended, otherwise why the bench stopped waiting.
std::string await_end(long limit_ticks, MachineClock& clock, Machine& machine, const std::string& since) {
  long start = clock.ticks();
  for (;;) {
    long now = clock.ticks();
    if (machine.stopped()) return "";
    if (now - start >= limit_ticks) return "the run did not end within " + ticks_text(limit_ticks) + " of " + since;
    if (clock.stalled())
      return "the machine's clock stood still for " + std::to_string(kStalledSeconds) + " s of the host's";
    pause_briefly();
  }
}

}  // namespace

std::string qemu_key_for(char c) {
  if (c >= 'a' && c <= 'z') return std::string(1, c);
  if (c >= 'A' && c <= 'Z') return std::string("shift-") + static_cast<char>(c + 0x20);
  if (c >= '0' && c <= '9') return std::string(1, c);
  switch (c) {
    case '.': return "dot";
    case '\\': return "backslash";
    case '/': return "slash";
    case ':': return "shift-semicolon";
    case ' ': return "spc";
    case '~': return "shift-grave_accent";
    case '`': return "grave_accent";
    case '-': return "minus";
    case '_': return "shift-minus";
    case '*': return "shift-8";
    case '\r': return "ret";
  }
  throw std::runtime_error(std::string("no key types ") + c);
}

std::vector<KeyStep> type_at_prompt(const std::string& prompt, const std::string& text) {
  std::vector<KeyStep> steps = {screen_shows(prompt)};
  for (size_t i = 0; i < text.size(); ++i) {
    steps.push_back(press(qemu_key_for(text[i])));
    steps.push_back(screen_shows(prompt + text.substr(0, i + 1)));
  }
  return steps;
}

std::string FreedosBench::missing_tools() {
  if (!freedos_image_present())
    return "the FreeDOS tests are skipped: no FreeDOS boot image at " + freedos_image_path() +
           " (KEYFEED_FREEDOS_IMG names its path)";
  if (!tool_installed("qemu-system-i386")) return "qemu-system-i386 is not installed";
  if (!tool_installed("mcopy")) return "mtools is not installed";
  return "";
}

FreedosBench::FreedosBench() : run_limit_ticks_(kRunLimitTicks), step_limit_ticks_(kStepLimitTicks) {
  char pattern[] = "/tmp/freedosbench.XXXXXX";
  if (!mkdtemp(pattern)) throw std::runtime_error("cannot make a work directory");
  work_ = pattern;
  image_ = work_ + "/A.IMG";
  // Short names only, and no checks of the image's geometry.
  setenv("MTOOLS_NO_VFAT", "1", 1);
  setenv("MTOOLS_SKIP_CHECK", "1", 1);
  write_whole(image_, read_whole(freedos_image_path()));
  for (const std::string& path : bench_program_files()) {
    std::string bytes = read_whole(path);
    if (bytes.empty()) throw std::runtime_error("not built: " + path);
    put(base_name(path), bytes);
  }
  put("QEMUEXIT.COM", read_whole(PROBE_DIR "/QEMUEXIT.COM"));
  put("AUTOEXEC.BAT", kAutoexec);
}

FreedosBench::~FreedosBench() {
  if (getenv("FREEDOSBENCH_KEEP")) return;
  if (shell("rm -rf '" + work_ + "'") != 0) return;
}

void FreedosBench::put(const std::string& name, const std::string& bytes) const {
  std::string host = work_ + "/put.bin";
  write_whole(host, bytes);
  if (shell("mcopy -o -i '" + image_ + "' '" + host + "' '" + image_path(name) + "'") != 0)
    throw std::runtime_error("cannot put " + name + " on the image");
}

std::string FreedosBench::get(const std::string& name) const {
  std::string host = work_ + "/get.bin";
  unlink(host.c_str());
  if (shell("mcopy -n -i '" + image_ + "' '" + image_path(name) + "' '" + host + "' 2>/dev/null") != 0) return "";
  return read_whole(host);
}

bool FreedosBench::exists(const std::string& name) const {
  return shell("mdir -i '" + image_ + "' '" + image_path(name) + "' >/dev/null 2>&1") == 0;
}

void FreedosBench::make_directory(const std::string& name) const {
  if (shell("mmd -i '" + image_ + "' '" + image_path(name) + "'") != 0)
    throw std::runtime_error("cannot make directory " + name);
}

std::vector<std::string> FreedosBench::root_names() const { return root_names_of(image_); }

long FreedosBench::fill_disk(long bytes_left) const {
  auto free_bytes = [this] {
    std::string listing = work_ + "/dir.txt";
    if (shell("mdir -i '" + image_ + "' :: >'" + listing + "'") != 0) return -1L;
    std::string text = read_whole(listing);
    size_t end = text.find(" bytes free");
    if (end == std::string::npos) return -1L;
    size_t start = text.rfind('\n', end) + 1;
    std::string digits;
    for (size_t i = start; i < end; ++i)
      if (text[i] >= '0' && text[i] <= '9') digits += text[i];
    return digits.empty() ? -1L : atol(digits.c_str());
  };
  long available = free_bytes();
  if (available < 0) throw std::runtime_error("cannot read the free space of the image");
  if (available > bytes_left) put("FILL.BIN", std::string(static_cast<size_t>(available - bytes_left), 'F'));
  return free_bytes();
}

// The names in an image's root directory, sorted.
std::vector<std::string> FreedosBench::root_names_of(const std::string& image) const {
  std::string listing = work_ + "/names.txt";
  if (shell("mdir -b -i '" + image + "' :: >'" + listing + "'") != 0)
    throw std::runtime_error("cannot list " + image);
  std::vector<std::string> names;
  std::string text = read_whole(listing);
  for (size_t at = 0; at < text.size();) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(at, end - at);
    at = end + 1;
    if (line.rfind("::/", 0) == 0) names.push_back(line.substr(3));
  }
  std::sort(names.begin(), names.end());
  return names;
}

// blkdebug counts the writes in states: each write moves the state on by
// one, and in the states first to first + count - 1 the write fails.
void FreedosBench::insert_disk_b_failing_writes(int first, int count) {
  image_b_ = work_ + "/B.IMG";
  if (shell("mformat -C -f 1440 -i '" + image_b_ + "' ::") != 0) throw std::runtime_error("cannot format B.IMG");
  std::string rules;
  for (int state = 1; state < first + count; ++state) {
    std::string now = "state = \"" + std::to_string(state) + "\"\n";
    rules += "[set-state]\nevent = \"pwritev\"\n" + now + "new_state = \"" + std::to_string(state + 1) + "\"\n\n";
    if (state >= first) rules += "[inject-error]\nevent = \"pwritev\"\n" + now + "errno = \"5\"\n\n";
  }
  std::string config = work_ + "/blkdebug.conf";
  write_whole(config, rules);
  drive_b_ = "format=raw,if=floppy,index=1,file.driver=blkdebug,file.config=" + config +
             ",file.image.filename=" + image_b_;
}

void FreedosBench::put_b(const std::string& name, const std::string& bytes) const {
  std::string host = work_ + "/put.bin";
  write_whole(host, bytes);
  if (shell("mcopy -o -i '" + image_b_ + "' '" + host + "' '" + image_path(name) + "'") != 0)
    throw std::runtime_error("cannot put " + name + " on B.IMG");
}

std::string FreedosBench::get_b(const std::string& name) const {
  std::string host = work_ + "/get.bin";
  unlink(host.c_str());
  if (shell("mcopy -n -i '" + image_b_ + "' '" + image_path(name) + "' '" + host + "' 2>/dev/null") != 0) return "";
  return read_whole(host);
}

std::vector<std::string> FreedosBench::root_names_b() const { return root_names_of(image_b_); }

int FreedosBench::run(const std::vector<std::string>& commands, const std::vector<KeyStep>& keys) {
  write_batch(commands);
  return boot(keys);
}

void FreedosBench::write_batch(const std::vector<std::string>& commands) const {
  std::string batch = "@echo off\r\n";
  for (const std::string& c : commands) batch += c + "\r\n";
  put("RUN.BAT", batch);
}

void FreedosBench::set_limits(long run_ticks, long step_ticks) {
  run_limit_ticks_ = run_ticks;
  step_limit_ticks_ = step_ticks;
}

int FreedosBench::boot(const std::vector<KeyStep>& keys) {
  log_.clear();

  std::string socket_path = work_ + "/qmp.sock";
  std::string qemu_log = work_ + "/qemu.log";
  std::string scratch = work_ + "/screen.bin";
  Machine machine(start_qemu(image_, drive_b_, socket_path, qemu_log));
  QemuMonitor monitor;
  MachineClock clock(monitor);
  std::string failed_step =
      reach_monitor(monitor, machine, socket_path) ? "" : "could not reach QEMU's monitor at " + socket_path;
  for (size_t i = 0; i < keys.size() && failed_step.empty(); ++i)
    failed_step = play(keys[i], step_limit_ticks_, monitor, clock, machine, scratch);
  if (!failed_step.empty()) log_ += failed_step + "\n";

  // The limit counts from the last key: each key step has its own.
  std::string overran =
      failed_step.empty() ? await_end(run_limit_ticks_, clock, machine, keys.empty() ? "its start" : "its last key step")
                          : "";
  ticks_ = clock.ticks();
  if (!machine.stopped()) {
    log_ += "the screen when the run was stopped, after " + ticks_text(ticks_) + ":\n" +
            screen_rows(monitor.screen_text(scratch));
    machine.kill_now();
    if (!failed_step.empty()) return 125;
    log_ = overran + "\n" + log_;
    return 124;
  }
  int exit_status = machine.exit_status();
  if (failed_step.empty() && exit_status == kQemuExitStatus) return 0;
  log_ += "QEMU ended with " + std::to_string(exit_status) + ": " + read_whole(qemu_log) + "\n";
  return failed_step.empty() ? exit_status : 125;
}
