#include "services/files.h"

#include "platform/os_files.h"
#include "services/replacement.h"

const uint16_t kNoHandle = 0xFFFF;

// Handle of the file open under each number, 0 when the number is free.
static uint16_t file_table[kFileNumbers + 1];
// Set by open_output once its new file is open, cleared by a short or
// failed write or close.
static bool output_intact;

static char name_z[kFileNameMaxBytes + 1];

// Kept out of line: each caller then hands the name over in registers.
__attribute__((noinline)) const char* system_name(ByteView name) {
  uint16_t n = name.length < kFileNameMaxBytes ? name.length : kFileNameMaxBytes;
  __builtin_memcpy(name_z, name.data, n);
  name_z[n] = '\0';
  return name_z;
}

static bool number_free(uint16_t number) {
  return number >= 1 && number <= kFileNumbers && file_table[number] == 0;
}

static uint16_t handle_of(uint16_t number) {
  if (number < 1 || number > kFileNumbers || file_table[number] == 0) return kNoHandle;
  return file_table[number];
}

// Opens an existing file under the number, for reading and writing when the
// system allows it, else for reading only.
static bool open_existing(const char* name, uint16_t number, uint16_t& error) {
  uint16_t result = 0;
  if (!os_open_read_write(name, result)) {
    error = result;
    if (result != kErrorAccessDenied || !os_open_read_only(name, result)) return false;
  }
  file_table[number] = result;
  return true;
}

uint16_t open_binary(ByteView name, uint16_t number) {
  char name_z[kFileNameMaxBytes + 1];
  bytes_copy_asciiz(name, name_z, kFileNameMaxBytes);
  if (!number_free(number)) return kNoHandle;
  uint16_t error = 0;
  return open_existing(name_z, number, error) ? 0 : error;
}

void open_output(ByteView name, uint16_t number, uint16_t length) {
  const char* name_z = system_name(name);
  output_intact = false;
  if (!number_free(number)) return;
  uint16_t handle = replacement_create(name_z, length);
  file_table[number] = handle;
  output_intact = handle != 0;
}

// The replacement's create makes every check of the name and the drive
// (services/replacement.h); its new file, closed as well, is removed at
// once, so nothing of this run is left when DOS ends the program before
// it writes.
bool output_writable(ByteView name) {
  const char* name_z = system_name(name);
  uint16_t handle = replacement_create(name_z, 0);
  if (handle == 0) return false;
  bool closed = os_close(handle);
  replacement_finish(name_z, ByteView{}, false);
  return closed;
}

uint32_t file_length(uint16_t number) {
  uint16_t handle = handle_of(number);
  uint32_t here = 0;
  uint32_t length = 0;
  uint32_t ignored = 0;
  if (!os_seek(handle, 0, kSeekFromCurrent, here)) return 0;
  if (!os_seek(handle, 0, kSeekFromEnd, length)) return 0;
  if (!os_seek(handle, here, kSeekFromStart, ignored)) return 0;
  return length;
}

bool read_at(uint16_t number, uint32_t position, ByteString& buffer) {
  uint16_t handle = handle_of(number);
  uint32_t ignored = 0;
  os_seek(handle, position - 1, kSeekFromStart, ignored);
  uint16_t count = 0;
  return os_read(handle, buffer.data, buffer.length, count);
}

void write_bytes(uint16_t number, ByteView s) {
  uint16_t written = 0;
  if (!os_write(handle_of(number), s.data, s.length, written) || written != s.length)
    output_intact = false;
}

void close_all() {
  for (uint16_t number = kFileNumbers; number >= 1; --number) {
    uint16_t handle = file_table[number];
    if (handle == 0) continue;
    file_table[number] = 0;
    if (!os_close(handle)) {
      output_intact = false;
      return;
    }
  }
}

bool output_replace(ByteView name, ByteView written) {
  const char* name_z = system_name(name);
  return replacement_finish(name_z, written, output_intact);
}

void files_reset() {
  for (uint16_t number = 0; number <= kFileNumbers; ++number) file_table[number] = 0;
  output_intact = false;
  replacement_reset();
}
