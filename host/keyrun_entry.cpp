// keyrun: runs a DOS program unattended in DOSBox, KEYSPOOL handing it the
// keys of a script, and ends with what happened (keyrun/keyrun.h). The
// script is turned into KEYSPOOL's macro by KEYMACRO's front end, so it
// takes exactly the words of keymacro FILE /S @SCRIPT, with the same
// messages ("SCRIPT line N: ...").
#include <fcntl.h>
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "keymacro/keymacro.h"
#include "keymacro/keymacro_texts.h"
#include "keymacro/spool_space.h"
#include "keyrun/dos_command.h"
#include "keyrun/duration.h"
#include "keyrun/keyrun.h"
#include "keyrun/screen_text.h"
#include "keyrun/spool_status.h"
#include "host/dosbox_child.h"
#include "host/run_folder.h"
#include "platform/os_conventions.h"

static const uint8_t kProgramName[] = {'k', 'e', 'y', 'r', 'u', 'n', ':', ' '};
const ByteView kOsMessagePrefix = {kProgramName, sizeof kProgramName};

namespace {

const char kVersionLine[] = "keyrun 1.0\n";
const char kUsage[] =
    "usage: keyrun [OPTIONS] SCRIPT [--] COMMAND [ARG...]\n"
    "Runs the DOS program COMMAND in DOSBox, KEYSPOOL handing it the keys of SCRIPT\n"
    "(the words of keymacro FILE /S @SCRIPT), and ends with its exit code.\n"
    "  -C DIR, --drive DIR  the folder mounted as C:, where COMMAND runs (default: .)\n"
    "  --timeout DURATION   the time limit of the whole run: 90, 90s, 2m, 1h (default 10m)\n"
    "  --screen FILE        the last text screen, as UTF-8 lines (- for standard output)\n"
    "  --show               a DOSBox window to watch (default: headless, no sound)\n"
    "  -h, --help; --version\n"
    "Exit codes: the program's own when every key was read; 3 keys not read; 4 the\n"
    "feeding stopped (a wait ran out); 124 the time limit; 2 a usage error or a\n"
    "refused script word; 1 anything else.  man keyrun\n";
const long kDefaultTimeoutSeconds = 10 * 60;

struct Options {
  std::string drive = ".";
  std::string timeout_text = "10m";
  long timeout_seconds = kDefaultTimeoutSeconds;
  std::string screen;
  bool show = false;
  std::string script;
  std::vector<std::string> command;
};

// A refused COMMAND or drive: one line, exit code 2.
int refuse(const std::string& problem) {
  fprintf(stderr, "keyrun: %s\n", problem.c_str());
  return kKeyrunUsage;
}

int usage_error(const std::string& problem) {
  fprintf(stderr, "keyrun: %s\n%s", problem.c_str(), kUsage);
  return kKeyrunUsage;
}

// The value of an option: the rest of "--name=VALUE", else the next
// argument. False when there is none.
bool option_value(int argc, char** argv, int& i, const std::string& name, std::string& value) {
  std::string arg = argv[i];
  if (arg.size() > name.size() && arg.compare(0, name.size() + 1, name + "=") == 0) {
    value = arg.substr(name.size() + 1);
    return true;
  }
  if (i + 1 >= argc) return false;
  value = argv[++i];
  return true;
}

bool is_option(const std::string& arg, const char* name) {
  return arg == name || arg.compare(0, strlen(name) + 1, std::string(name) + "=") == 0;
}

// The options, SCRIPT and COMMAND; -1 to go on, else the exit code.
int read_options(int argc, char** argv, Options& o) {
  int i = 1;
  for (; i < argc && argv[i][0] == '-' && argv[i][1] != '\0'; ++i) {
    std::string arg = argv[i];
    std::string value;
    if (arg == "--") {
      ++i;
      break;
    }
    if (arg == "-h" || arg == "--help") {
      fputs(kUsage, stdout);
      return 0;
    }
    if (arg == "--version" || arg == "-V") {
      fputs(kVersionLine, stdout);
      return 0;
    }
    if (arg == "--show") {
      o.show = true;
      continue;
    }
    bool drive = arg == "-C" || is_option(arg, "--drive");
    bool timeout = is_option(arg, "--timeout");
    bool screen = is_option(arg, "--screen");
    if (!drive && !timeout && !screen) return usage_error(arg + ": unknown option");
    if (!option_value(argc, argv, i, drive ? (arg == "-C" ? "-C" : "--drive") : timeout ? "--timeout" : "--screen",
                      value))
      return usage_error(arg + " needs a value");
    if (value.empty()) return usage_error(arg + " needs a value");
    if (drive) o.drive = value;
    if (screen) o.screen = value;
    if (timeout && !parse_duration(value, o.timeout_seconds))
      return usage_error("--timeout " + value + ": not a duration (90, 90s, 2m or 1h; 1 s to 24h)");
    if (timeout) o.timeout_text = value;
  }
  if (i >= argc) return usage_error("no SCRIPT");
  o.script = argv[i++];
  if (o.script.empty()) return usage_error("SCRIPT is empty");
  if (i < argc && strcmp(argv[i], "--") == 0) ++i;
  if (i >= argc) return usage_error("no COMMAND");
  o.command.assign(argv + i, argv + argc);
  return -1;
}

// The screen file's lines (FILE, or standard output for "-"); false when
// they can not be written.
bool write_screen(const Options& o, const std::string& lines) {
  if (o.screen.empty()) return true;
  if (o.screen == "-") return fwrite(lines.data(), 1, lines.size(), stdout) == lines.size() && fflush(stdout) == 0;
  if (write_file(o.screen, lines)) return true;
  fprintf(stderr, "keyrun: %s: the screen could not be written: %s\n", o.screen.c_str(), strerror(errno));
  return false;
}

// The DOS programs keyrun puts on its drive: beside keymacro's release
// files under the prefix (bin/keyrun, share/keyfeed/), or in the build
// folder (build/host/keyrun, build/dos/, build/host/).
bool find_dos_files(std::string& keyspool, std::string& scrdump) {
  std::string bin = program_folder();
  struct stat s;
  keyspool = bin + "/../share/keyfeed/KEYSPOOL.COM";
  scrdump = bin + "/../share/keyfeed/keyrun/SCRDUMP.COM";
  if (stat(keyspool.c_str(), &s) == 0 && stat(scrdump.c_str(), &s) == 0) return true;
  keyspool = bin + "/../dos/KEYSPOOL.COM";
  scrdump = bin + "/SCRDUMP.COM";
  return stat(keyspool.c_str(), &s) == 0 && stat(scrdump.c_str(), &s) == 0;
}

// Writes the macro of SCRIPT to the run drive with KEYMACRO's front end
// (which reports a refused word by the script's line on standard error);
// the macro's own keys, or -1 when it is refused. The line it writes on
// standard output for a written file names keyrun's own file: it goes to
// /dev/null, so that keyrun's standard output holds only the screen.
long write_macro(const std::string& script, const std::string& macro_path) {
  std::string at_script = "@" + script;
  if (at_script.size() > 0xFFFF || macro_path.size() > 0xFFFF) return -1;
  ByteView items[] = {
      {reinterpret_cast<const uint8_t*>(macro_path.c_str()), static_cast<uint16_t>(macro_path.size())},
      {reinterpret_cast<const uint8_t*>("/S"), 2},
      {reinterpret_cast<const uint8_t*>(at_script.c_str()), static_cast<uint16_t>(at_script.size())}};
  fflush(stdout);
  int kept = dup(STDOUT_FILENO);
  int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (kept < 0 || null < 0 || dup2(null, STDOUT_FILENO) < 0) {
    if (kept >= 0) close(kept);
    if (null >= 0) close(null);
    return -1;
  }
  close(null);
  int code = keymacro_run(ArgList{items, 3});
  fflush(stdout);
  dup2(kept, STDOUT_FILENO);
  close(kept);
  if (code != 0) return -1;
  return spool_slots.key_count - spool_slots.timeout_keys;
}

// No sound, no joystick or serial ports, the fastest core; the autoexec
// mounts the two drives and starts the batch file, which ends DOSBox.
std::string dosbox_config(const std::string& drive, const std::string& folder) {
  return "[sdl]\nfullscreen=false\noutput=surface\nautolock=false\n"
         "[dosbox]\nmachine=svga_s3\nmemsize=16\n"
         "[render]\nframeskip=0\n"
         "[cpu]\ncore=normal\ncputype=auto\ncycles=max\n"
         "[mixer]\nnosound=true\n"
         "[speaker]\npcspeaker=false\ntandy=off\ndisney=false\n"
         "[sblaster]\nsbtype=none\n[gus]\ngus=false\n[midi]\nmpu401=none\nmididevice=none\n"
         "[joystick]\njoysticktype=none\n[serial]\nserial1=disabled\nserial2=disabled\n"
         "[dos]\nxms=true\nems=true\numb=true\n"
         "[autoexec]\n@echo off\nmount C \"" + drive + "\" >NUL\nmount " + std::string(1, kRunDrive) + " \"" +
         folder + "/drive\" >NUL\n" + std::string(1, kRunDrive) + ":\\" + kBatchFile + "\n";
}

// A file DOSBox left on the run drive, as trimmed text; false when none.
bool run_file_text(const std::string& folder, const char* name, std::string& text) {
  if (!read_file(folder + "/drive/" + name, text)) return false;
  size_t end = text.find_last_not_of(" \r\n\x1A");
  text.resize(end == std::string::npos ? 0 : end + 1);
  return true;
}

// The last lines DOSBox wrote, for a run that failed.
void show_dosbox_log(const std::string& folder) {
  std::string log;
  if (!read_file(folder + "/dosbox.log", log) || log.empty()) return;
  size_t from = log.size();
  for (int lines = 0; lines < 6 && from > 0; ++lines) from = log.rfind('\n', from - 2) + 1;
  if (from > log.size()) from = 0;
  fprintf(stderr, "keyrun: DOSBox said:\n%s", log.substr(from).c_str());
}

std::string command_name(const Options& o) { return o.command[0]; }

// What the run drive holds after DOSBox ended: the exit code.
int read_results(const Options& o, const std::string& folder, long total_keys) {
  std::string rc, status, status_code, dump, load;
  if (!run_file_text(folder, kExitCodeFile, rc)) {
    if (run_file_text(folder, kLoadFile, load) && !load.empty()) {
      write_screen(o, "(no screen: KEYSPOOL did not load the macro)\n");
      fprintf(stderr, "keyrun: KEYSPOOL did not load the macro: %s\n", utf8_of_code_page_437(load, false).c_str());
    } else {
      write_screen(o, "(no screen: DOSBox ended before " + command_name(o) + " did)\n");
      fprintf(stderr, "keyrun: DOSBox ended before %s did (an EXIT in a batch file ends DOSBox)\n",
              command_name(o).c_str());
      show_dosbox_log(folder);
    }
    return kKeyrunFailed;
  }
  std::string lines;
  if (!read_file(folder + "/drive/" + kScreenFile, dump) || !screen_lines(dump, lines))
    lines = "(no screen: SCRDUMP could not read it)\n";
  bool screen_written = write_screen(o, lines);
  int code = -1;
  if (run_file_text(folder, kStatusCodeFile, status_code)) code = atoi(status_code.c_str());
  run_file_text(folder, kStatusFile, status);
  RunOutcome outcome = run_outcome(command_name(o), atoi(rc.c_str()),
                                   read_spool_status(utf8_of_code_page_437(status, false), code), total_keys);
  if (outcome.exit_code == kKeyrunFailed)
    fprintf(stderr, "keyrun: KEYSPOOL said: %s\n", utf8_of_code_page_437(status, false).c_str());
  fputs(outcome.wait_line.c_str(), stderr);
  fputs(outcome.summary.c_str(), stderr);
  return screen_written ? outcome.exit_code : kKeyrunFailed;
}

// The run in its folder, from the macro to the results.
int run_in_folder(const Options& o, const std::string& drive, const std::string& command_line,
                  const std::string& folder) {
  long total_keys = write_macro(o.script, folder + "/drive/" + kMacroFile);
  if (total_keys < 0) {
    write_screen(o, "(no screen: DOSBox was not started)\n");
    return kKeyrunUsage;
  }
  std::string dosbox = find_on_path("dosbox");
  if (dosbox.empty()) {
    write_screen(o, "(no screen: DOSBox was not started)\n");
    fputs("keyrun: dosbox is not installed (Debian and Ubuntu: apt-get install dosbox)\n", stderr);
    return kKeyrunFailed;
  }
  std::string keyspool, scrdump, bytes;
  if (!find_dos_files(keyspool, scrdump)) {
    write_screen(o, "(no screen: DOSBox was not started)\n");
    fprintf(stderr, "keyrun: KEYSPOOL.COM and SCRDUMP.COM are not beside %s\n", program_folder().c_str());
    return kKeyrunFailed;
  }
  std::string batch = run_batch(command_line);
  std::string config = folder + "/dosbox.conf";
  if (!read_file(keyspool, bytes) || !write_file(folder + "/drive/KEYSPOOL.COM", bytes) ||
      !read_file(scrdump, bytes) || !write_file(folder + "/drive/SCRDUMP.COM", bytes) ||
      !write_file(folder + "/drive/" + kBatchFile, batch) || !write_file(config, dosbox_config(drive, folder))) {
    fprintf(stderr, "keyrun: %s: could not write the run's files: %s\n", folder.c_str(), strerror(errno));
    return kKeyrunFailed;
  }
  std::vector<std::string> variables = {"HOME=" + folder + "/home"};
  if (!o.show) variables.insert(variables.end(), {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"});
  ChildEnd end = run_child({dosbox, "-conf", config}, variables, folder + "/dosbox.log", o.timeout_seconds);
  if (end == kChildNotStarted) {
    write_screen(o, "(no screen: DOSBox was not started)\n");
    fprintf(stderr, "keyrun: %s could not be started: %s\n", dosbox.c_str(), strerror(errno));
    return kKeyrunFailed;
  }
  if (end == kChildStopSignal) {
    write_screen(o, "(no screen: keyrun was stopped by signal " + std::to_string(stop_signal_noted()) + ")\n");
    fprintf(stderr, "keyrun: stopped by signal %d; DOSBox was ended\n", stop_signal_noted());
    return kKeyrunFailed;
  }
  if (end == kChildTimeLimit) {
    write_screen(o, command_name(o) + " was still running at keyrun's time limit of " + o.timeout_text +
                        "; DOSBox gives no way to read its screen then.\n");
    fprintf(stderr, "keyrun: %s was still running at the time limit of %s: DOSBox was ended; exit code 124\n",
            command_name(o).c_str(), o.timeout_text.c_str());
    return kKeyrunTimeLimit;
  }
  return read_results(o, folder, total_keys);
}

// The drive's folder as an absolute path DOSBox's mount command can carry.
bool drive_folder(const Options& o, std::string& path) {
  char resolved[PATH_MAX];
  struct stat s;
  if (!realpath(o.drive.c_str(), resolved) || stat(resolved, &s) != 0 || !S_ISDIR(s.st_mode)) {
    refuse(o.drive + ": not a folder");
    return false;
  }
  path = resolved;
  if (path.find_first_of("\"\r\n") != std::string::npos) {
    refuse(o.drive + ": DOSBox can not mount a folder whose path holds a double quote or a line end");
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  unpack_keymacro_texts();
  Options o;
  int code = read_options(argc, argv, o);
  if (code >= 0) return code;
  std::string command_line, problem, drive;
  if (!dos_command_line(o.command, command_line, problem)) return refuse(problem);
  if (!drive_folder(o, drive)) return kKeyrunUsage;
  note_stop_signals();
  std::string folder = make_run_folder();
  if (folder.empty()) {
    fprintf(stderr, "keyrun: could not make a folder for the run: %s\n", strerror(errno));
    return kKeyrunFailed;
  }
  if (folder.find_first_of("\"\r\n") != std::string::npos) {
    fprintf(stderr, "keyrun: %s: DOSBox can not mount a folder whose path holds a double quote or a line end (TMPDIR)\n",
            folder.c_str());
    code = kKeyrunFailed;
  } else {
    code = run_in_folder(o, drive, command_line, folder);
  }
  remove_run_folder(folder);
  if (stop_signal_noted() != 0) end_by_stop_signal();
  return code;
}
