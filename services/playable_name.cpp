#include "services/playable_name.h"

#include "platform/os_files.h"
#include "services/file_probe.h"
#include "services/files.h"

bool keyfeed_can_play(ByteView name) {
  if (name.length == 0 || name.length > kProbeNameMaxBytes) return false;
  for (uint16_t i = 0; i < name.length; ++i) {
    uint8_t b = name.data[i];
    if (b == '/' || b == '?' || b == '*' || b <= ' ') return false;
  }
  return true;
}

// Opened for reading only, which a device of any kind allows.
bool opens_dos_device(const char* name_z) {
  uint16_t handle = 0;
  if (!os_open_read_only(name_z, handle)) return false;
  uint16_t info = 0;
  bool device = os_device_info(handle, info) && (info & kDeviceInfoIsDevice) != 0;
  os_close(handle);
  return device;
}

// The name is cut as the file services cut it.
bool names_dos_device(ByteView name) {
  char name_z[kFileNameMaxBytes + 1];
  bytes_copy_asciiz(name, name_z, kFileNameMaxBytes);
  return opens_dos_device(name_z);
}
