#include "tests/probes/probe_io.h"

#include "platform/os_files.h"
#include "platform/os_program.h"

static char name_buffer[80];

const char* probe_file_name(const char* fallback) {
  const uint8_t* tail = os_command_tail();
  uint8_t count = tail[0];
  const uint8_t* p = tail + 1;
  while (count > 0 && *p == ' ') ++p, --count;
  uint16_t n = 0;
  while (count > 0 && *p != ' ' && *p != '\r' && n + 1u < sizeof name_buffer) name_buffer[n++] = *p++, --count;
  if (n == 0) return fallback;
  name_buffer[n] = '\0';
  return name_buffer;
}

void probe_save(const char* name, const uint8_t* data, uint16_t count) {
  uint16_t handle = 0;
  uint16_t written = 0;
  if (!os_create(name, handle)) os_exit(1);
  bool ok = os_write(handle, data, count, written) && written == count;
  if (!os_close(handle) || !ok) os_exit(1);
}

uint16_t probe_load(const char* name, uint8_t* data, uint16_t capacity) {
  uint16_t handle = 0;
  uint16_t count = 0;
  if (!os_open_read_only(name, handle)) os_exit(1);
  if (!os_read(handle, data, capacity, count)) count = 0;
  os_close(handle);
  return count;
}
