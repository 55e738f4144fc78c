/*
 * Refuses names that can not serve, writes a macro by way of the replacement calls and reads back
 * a file's head. Reading and writing both ask first whether the name stands for a standard stream,
 * and then open no file. Refusals are not printed here: the caller gets a reason text or false.
 */
#include "keymacro/macro_file.h"

#include "generated/keymacro_texts.h"
#include "keymacro/keymacro_texts.h"
#include "platform/os_conventions.h"
#include "platform/os_files.h"
#include "services/file_probe.h"
#include "services/playable_name.h"
#include "services/replacement.h"

static const char* asciiz(ByteView name) { return reinterpret_cast<const char*>(name.data); }

const char* unplayable_name_reason(ByteView name) {
  if (name.length > kProbeNameMaxBytes) return keymacro_message(kKeymacroTooLong);
  if (!keyfeed_can_play(name)) return keymacro_message(kKeymacroBadByte);
  replacement_begin();
  // Asked last, so only a name that passed both other checks is tried as a device.
  if (opens_dos_device(asciiz(name))) return keymacro_message(kKeymacroDevice);
  return nullptr;
}

bool write_macro_text(ByteView name, ByteView text) {
  uint16_t written = 0;
  if (os_names_standard_stream(name))
    return os_write(kStandardOutput, text.data, text.length, written) && written == text.length;
  uint16_t handle = replacement_create(asciiz(name), text.length);
  if (handle == 0) return false;
  bool whole = os_write(handle, text.data, text.length, written) && written == text.length;
  // &= does not short-circuit: the handle is closed even after a short write, and
  // replacement_finish is called either way, with whole telling it which.
  whole &= os_close(handle);
  return replacement_finish(asciiz(name), text, whole);
}

// One read: the services read up to the count asked for, fewer only at the
// end of the file.
bool read_macro_head(ByteView name, ByteString& head) {
  if (os_names_standard_stream(name)) return os_read_standard_input(head);
  uint16_t handle = 0;
  if (!os_open_read_only(asciiz(name), handle)) return false;
  uint16_t count = 0;
  bool read = os_read(handle, head.data, head.capacity, count);
  // A failed read leaves an empty head, but a failed open returns earlier with head.length
  // untouched.
  head.length = read ? count : 0;
  os_close(handle);
  return read;
}
