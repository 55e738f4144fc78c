#include "keymacro/show_keymacro_usage.h"

#include "generated/keymacro_texts.h"
#include "keymacro/keymacro_texts.h"
#include "keymacro/report.h"
#include "platform/os_conventions.h"
#include "platform/os_files.h"

// The page is keymacro/usage_page.txt, its lines ended by CR LF in the
// stream: written whole where that is the system's line end, else each line
// with the system's line end.
void show_keymacro_usage(uint16_t handle) {
  ByteView usage = keymacro_text(kKeymacroUsagePage);
  if (kOsLineEndIsCrLf) {
    uint16_t written = 0;
    os_write(handle, usage.data, usage.length, written);
    return;
  }
  for (uint16_t i = 0; i < usage.length; ++i) {
    if (usage.data[i] == '\r') {
      end_line(handle);
      ++i;
    } else {
      put_byte(usage.data[i]);
    }
  }
}
