#include "services/file_probe.h"

#include "platform/os_probe.h"

volatile uint8_t critical_error_flag;

static uint8_t find_record[43];
static char name_buffer[kProbeNameMaxBytes + 1];

static void critical_error_capture_begin() {
  os_install_critical_error_handler();
  critical_error_flag = 0;
}

static void critical_error_capture_end() { os_restore_critical_error_handler(); }

// Checked after every call made under the capture: true when the handler ran
// inside it, in which case the call's own result is thrown away and the
// probe goes straight to its answer for a critical error.
static bool critical_error_taken() {
  if (critical_error_flag == 0) return false;
  critical_error_flag = 0;
  return true;
}

int16_t file_exists(ByteView name) {
  int16_t result = 0;
  critical_error_capture_begin();
  os_set_transfer_area(find_record);
  if (!critical_error_taken() && name.length >= 1 && name.length <= kProbeNameMaxBytes) {
    bytes_copy_asciiz(name, name_buffer, kProbeNameMaxBytes);
    uint16_t error = 0;
    bool found = os_find_first(name_buffer, kProbeAttributeMask, error);
    if (!critical_error_taken() && found) result = -1;
  }
  critical_error_capture_end();
  return result;
}
