#include "tests/e2e/dosbox_bench.h"

#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "tests/expectations/host_files.h"

namespace {

// Seconds a DOSBox run may take before the bench ends it. A run needs about
// one, a typed run a few; on a machine with every core busy several times
// over they take many times longer, and the limits only catch a run that
// never ends.
const int kRunLimitSeconds = 180;
const int kTypedRunLimitSeconds = 300;
// KEYPLAY's room for key words.
const size_t kKeyScriptMaxWords = 512;

// No sound, no joystick or serial ports, the fastest core, and key symbols
// rather than raw X keycodes (Xvfb's keycodes are not those of a PC).
std::string dosbox_config(const std::string& drive) {
  return "[sdl]\nfullscreen=false\noutput=surface\nautolock=false\nusescancodes=false\n"
         "[dosbox]\nmachine=svga_s3\nmemsize=4\n"
         "[render]\nframeskip=0\n"
         "[cpu]\ncore=normal\ncputype=auto\ncycles=max\n"
         "[mixer]\nnosound=true\n"
         "[speaker]\npcspeaker=false\ntandy=off\ndisney=false\n"
         "[sblaster]\nsbtype=none\n[gus]\ngus=false\n[midi]\nmpu401=none\nmididevice=none\n"
         "[joystick]\njoysticktype=none\n[serial]\nserial1=disabled\nserial2=disabled\n"
         "[dos]\nxms=true\nems=true\numb=true\n"
         "[autoexec]\nmount c \"" + drive + "\"\nc:\nRUN.BAT\n";
}

}  // namespace

std::string DosBench::missing_tools(bool typing) {
  if (!tool_installed("dosbox")) return "dosbox is not installed";
  if (typing && !tool_installed("Xvfb")) return "Xvfb is not installed";
  if (typing && !tool_installed("xdotool")) return "xdotool is not installed";
  return "";
}

DosBench::DosBench() {
  char pattern[] = "/tmp/dosbench.XXXXXX";
  if (!mkdtemp(pattern)) throw std::runtime_error("cannot make a drive directory");
  drive_ = pattern;
  for (const std::string& path : bench_program_files()) {
    std::string bytes = read_whole(path);
    if (bytes.empty()) throw std::runtime_error("not built: " + path);
    put(base_name(path), bytes);
  }
}

DosBench::~DosBench() {
  if (getenv("DOSBENCH_KEEP")) return;
  std::string command = "rm -rf '" + drive_ + "'";
  if (system(command.c_str()) != 0) return;
}

void DosBench::put(const std::string& name, const std::string& bytes) const { write_whole(drive_ + "/" + name, bytes); }

std::string DosBench::get(const std::string& name) const { return read_whole(drive_ + "/" + name); }

bool DosBench::exists(const std::string& name) const {
  struct stat s;
  return stat((drive_ + "/" + name).c_str(), &s) == 0;
}

int DosBench::run(const std::vector<std::string>& commands, const std::vector<TypingStep>& typing) const {
  std::string batch = "@echo off\r\n";
  for (const std::string& c : commands) batch += c + "\r\n";
  batch += "exit\r\n";
  put("RUN.BAT", batch);
  std::string config = drive_ + ".conf";
  write_whole(config, dosbox_config(drive_));

  std::string command = "'" RUN_DOSBOX_SCRIPT "' '" + config + "' ";
  if (typing.empty()) {
    command += std::to_string(kRunLimitSeconds);
  } else {
    std::string steps;
    for (const TypingStep& step : typing) {
      static const char* const kVerbs[] = {"wait", "sleep", "type", "key"};
      steps += std::string(kVerbs[step.kind]) + " " + step.argument + "\n";
    }
    std::string keys = drive_ + ".keys";
    write_whole(keys, steps);
    command += std::to_string(kTypedRunLimitSeconds) + " '" + keys + "'";
  }
  command += " >'" + drive_ + ".log' 2>'" + drive_ + ".err'";
  int status = system(command.c_str());
  int exit_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  if (exit_status != 0)
    fprintf(stderr, "DOSBox run on %s ended with %d\n%s", drive_.c_str(), exit_status,
            read_whole(drive_ + ".err").c_str());
  if (!getenv("DOSBENCH_KEEP")) {
    std::string tidy =
        "rm -f '" + drive_ + ".conf' '" + drive_ + ".keys' '" + drive_ + ".log' '" + drive_ + ".err'";
    if (system(tidy.c_str()) != 0) return -1;
  }
  return exit_status;
}

std::string key_script(const std::vector<uint16_t>& words) {
  if (words.size() > kKeyScriptMaxWords) throw std::runtime_error("a key script holds at most 512 key words");
  return key_word_bytes(words);
}

std::vector<uint16_t> text_keys(const std::string& text) {
  std::vector<uint16_t> words;
  for (char c : text) words.push_back(static_cast<uint8_t>(c));
  return words;
}

std::string key_wait_file(int n) {
  char name[16];
  snprintf(name, sizeof name, "KEYWAIT.%03d", n);
  return name;
}
