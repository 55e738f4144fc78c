// The find service and the critical-error vector of the simulated PC.
#include "platform/os_probe.h"

#include "platform/os_files.h"
#include "sim/sim_disk.h"
#include "sim/sim_files.h"
#include "sim/sim_pc.h"

// The vector the program keeps while its own handler is installed: program
// memory, not machine state.
static uint32_t kept_vector;

void os_install_critical_error_handler() {
  kept_vector = sim.critical_error_vector;
  sim.os_calls.push_back("set_critical_error_handler");
  sim.critical_error_vector = kProgramCriticalErrorHandler;
}

void os_install_write_error_handler() {
  kept_vector = sim.critical_error_vector;
  sim.os_calls.push_back("set_critical_error_handler");
  sim.critical_error_vector = kProgramWriteErrorHandler;
}

void os_restore_critical_error_handler() {
  sim.os_calls.push_back("set_critical_error_handler");
  sim.critical_error_vector = kept_vector;
}

void os_set_transfer_area(uint8_t* area) {
  sim.os_calls.push_back("set_transfer_area");
  sim.transfer_area = area;
  bool ignored = false;
  sim_critical_error_in("set_transfer_area", "", ignored);
}

// DOS compares 11-character 8.3 templates: a "*" fills the rest of its part
// with "?", and "?" matches any character, a padding blank included.
static std::string template_8_3(const std::string& name) {
  size_t dot = name.find('.');
  std::string parts[2] = {name.substr(0, dot), dot == std::string::npos ? "" : name.substr(dot + 1)};
  size_t widths[2] = {8, 3};
  std::string out;
  for (int i = 0; i < 2; ++i) {
    std::string part = parts[i];
    size_t star = part.find('*');
    if (star != std::string::npos) part = part.substr(0, star) + std::string(widths[i], '?');
    part.resize(widths[i], ' ');
    out += part.substr(0, widths[i]);
  }
  return out;
}

static bool wildcard_match(const std::string& pattern, const std::string& name) {
  std::string p = template_8_3(pattern);
  std::string n = template_8_3(name);
  for (size_t i = 0; i < p.size(); ++i)
    if (p[i] != '?' && p[i] != n[i]) return false;
  return true;
}

// Hidden, system and directory entries match only when the mask asks for
// them; read-only and archive files always match.
static bool attributes_match(uint8_t attributes, uint8_t mask) {
  return (attributes & (kAttrHidden | kAttrSystem | kAttrDirectory) & ~mask) == 0;
}

bool os_find_first(const char* name, uint8_t attribute_mask, uint16_t& error) {
  sim.os_calls.push_back(std::string("find_first ") + name);
  bool ignored = false;
  if (sim_critical_error_in("find_first", name, ignored)) {
    error = ignored ? 0 : kErrorFailOnCriticalError;
    return ignored;
  }
  std::string path = sim_path(name);
  std::string dir = sim_parent(path);
  if (path.empty() || !sim_directory_exists(dir)) {
    error = kErrorPathNotFound;
    return false;
  }
  if (sim_is_device(path)) return true;  // DOS finds a device as an entry of its own
  std::string pattern = path.substr(dir.empty() ? 0 : dir.size() + 1);
  for (const auto& [entry_path, file] : sim.files) {
    if (sim_parent(entry_path) != dir) continue;
    std::string entry = entry_path.substr(dir.empty() ? 0 : dir.size() + 1);
    if (wildcard_match(pattern, entry) && attributes_match(file.attributes, attribute_mask))
      return true;
  }
  error = 18;  // no more files
  return false;
}
