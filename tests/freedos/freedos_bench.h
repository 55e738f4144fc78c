// The FreeDOS bench: a real DOS kernel (FreeDOS) and shell (FreeCOM) on a
// real BIOS (SeaBIOS) under QEMU. Each bench boots its own copy of the
// FreeDOS boot floppy holding the built programs, the probes and RUN.BAT;
// AUTOEXEC.BAT runs RUN.BAT and ends QEMU through QEMUEXIT. Drive B: is a
// second floppy drive with no disk in it. The machine's time is counted by
// its instructions, and every wait of the bench in its timer ticks.
#ifndef TESTS_FREEDOS_FREEDOS_BENCH_H
#define TESTS_FREEDOS_FREEDOS_BENCH_H

#include <string>
#include <vector>

#include "tests/e2e/machine_images.h"

// One step of what is typed at the machine's keyboard, each key only once
// the screen shows that the program is ready for it.
struct KeyStep {
  enum Kind { kScreenShows, kKeyAwaited, kTicksPass, kPress, kAnswerEach } kind;
  std::string text;
  int times;
  std::string key;
  std::string until;
};
// Waits until the text stands on the screen at least the given number of
// times (its rows read one after another, so a text may run on into the
// next row).
inline KeyStep screen_shows(const std::string& text, int times = 1) {
  return {KeyStep::kScreenShows, text, times, "", ""};
}
// Waits until the processor halts in the keyboard BIOS's wait for a key.
inline KeyStep key_awaited() { return {KeyStep::kKeyAwaited, "", 1, "", ""}; }
// Waits until the machine has run for the given number of its own timer
// ticks (18.2 a second): for a program that polls for a key, where no HLT
// shows the wait, the time to get from its prompt into that wait.
inline KeyStep ticks_pass(int ticks) { return {KeyStep::kTicksPass, "", ticks, "", ""}; }
// Presses one key by its QEMU name ("a", "shift-a", "ret", "f1", "up",
// "grave_accent").
inline KeyStep press(const std::string& qemu_key) { return {KeyStep::kPress, "", 1, qemu_key, ""}; }
// Answers each new showing of a polled prompt (DOS's critical-error
// question) with the key, two timer ticks after it shows, until the screen
// shows the text that ends the exchange; at least one prompt must come.
inline KeyStep answer_each(const std::string& prompt, const std::string& qemu_key, const std::string& until) {
  return {KeyStep::kAnswerEach, prompt, 1, qemu_key, until};
}
// The QEMU key name that types this character on a US keyboard.
std::string qemu_key_for(char c);
// Types the text at a DOS line prompt, each character once the screen shows
// the prompt followed by what was typed before it.
std::vector<KeyStep> type_at_prompt(const std::string& prompt, const std::string& text);

class FreedosBench {
 public:
  // Why the bench can not run here ("" when it can): no FreeDOS image, or
  // QEMU or mtools missing.
  static std::string missing_tools();

  FreedosBench();
  ~FreedosBench();
  FreedosBench(const FreedosBench&) = delete;
  FreedosBench& operator=(const FreedosBench&) = delete;

  // Files on drive A:, by their DOS name; a path ("SUB\\M.DAT") reaches
  // into a directory made with make_directory.
  void put(const std::string& name, const std::string& bytes) const;
  std::string get(const std::string& name) const;
  bool exists(const std::string& name) const;
  void make_directory(const std::string& name) const;
  // The names in the root directory, sorted.
  std::vector<std::string> root_names() const;
  // Fills the disk with FILL.BIN until no more than the given bytes are
  // free; returns the bytes then free.
  long fill_disk(long bytes_left) const;

  // Puts a formatted 1.44 MB disk into drive B: whose writes first to
  // first + count - 1 fail with EIO (QEMU's blkdebug driver); each retry of
  // DOS and the BIOS is a write of its own. The disk's files are reached
  // with put_b and get_b, by their DOS names.
  void insert_disk_b_failing_writes(int first, int count);
  void put_b(const std::string& name, const std::string& bytes) const;
  std::string get_b(const std::string& name) const;
  // The names in B:'s root directory, sorted.
  std::vector<std::string> root_names_b() const;

  // Runs the commands as RUN.BAT (echo off), the keys typed as they come:
  // write_batch, then boot.
  int run(const std::vector<std::string>& commands, const std::vector<KeyStep>& keys = {});
  // Puts the commands on the disk as RUN.BAT, echo off.
  void write_batch(const std::vector<std::string>& commands) const;
  // Boots the machine, which runs RUN.BAT, and types the keys. Returns 0
  // when the batch file ran to its end; 124 when the run did not end within
  // its limit after the last key step, or the machine's clock stood still
  // (QEMU stopped); 125 when a key step gave up waiting or QEMU's monitor
  // could not be reached; otherwise QEMU's exit status. log() then says
  // what happened and what the screen showed.
  int boot(const std::vector<KeyStep>& keys = {});
  const std::string& log() const { return log_; }
  // The limits of each boot, in the machine's timer ticks (18.2 a second
  // of its time, however busy the host): of the run after its last key
  // step, and of each key step. By default a few times what the longest
  // run and step take.
  void set_limits(long run_ticks, long step_ticks);
  // The machine's timer ticks since it was switched on, when the last boot
  // ended or was stopped.
  long ticks() const { return ticks_; }

 private:
  std::vector<std::string> root_names_of(const std::string& image) const;

  std::string work_;
  std::string image_;
  std::string image_b_;  // empty: drive B: has no disk
  std::string drive_b_ = "if=floppy,index=1";
  std::string log_;
  long run_limit_ticks_;
  long step_limit_ticks_;
  long ticks_ = 0;
};

#endif
