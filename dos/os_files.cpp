// DOS handle file services, int 21h. Every call returns the carry flag,
// set on failure with the error code in AX. The flag comes out of the asm
// as a flag output (=@ccc), so gcc branches on it directly instead of
// storing it with SETC and testing that byte.
#include "platform/os_files.h"

namespace {

// One int 21h call with AX, BX, CX and DX in; AX and DX out. Returns true
// when the carry flag came back clear.
//
// The asm loads the function number into AX itself: gcc would load a 16-bit
// constant with a 32-bit move, which in 16-bit code costs an operand-size
// prefix and two more immediate bytes (6 bytes where "movw" takes 3). AX is
// early-clobbered, so no input is kept in it. The other registers stay with
// gcc, which measured smaller: it often has their values in hand.
bool dos_call(uint16_t ax, uint16_t bx, uint16_t cx, uint16_t& dx, uint16_t& ax_out) {
  bool carry;
  asm volatile(
      "movw %w[ax], %%ax\n\t"
      "int $0x21"
      : "=&a"(ax_out), "+d"(dx), "=@ccc"(carry)
      : [ax] "g"(ax), "b"(bx), "c"(cx)
      : "memory");
  return !carry;
}

uint16_t near_address(const void* p) { return static_cast<uint16_t>(reinterpret_cast<uintptr_t>(p)); }

bool dos_name_call(uint16_t ax, uint16_t cx, const char* name, uint16_t& ax_out) {
  uint16_t dx = near_address(name);
  return dos_call(ax, 0, cx, dx, ax_out);
}

}  // namespace

bool os_open_read_write(const char* name, uint16_t& handle_or_error) {
  return dos_name_call(0x3D02, 0, name, handle_or_error);
}

bool os_open_read_only(const char* name, uint16_t& handle_or_error) {
  return dos_name_call(0x3D00, 0, name, handle_or_error);
}

bool os_create(const char* name, uint16_t& handle_or_error) {
  return dos_name_call(0x3C00, 0x20, name, handle_or_error);
}

bool os_delete(const char* name) {
  uint16_t ignored;
  return dos_name_call(0x4100, 0, name, ignored);
}

// ES:DI names the new name; ES is DS in a .COM program.
bool os_rename(const char* old_name, const char* new_name) {
  bool carry;
  uint16_t ignored;
  asm volatile("movw $0x5600, %%ax\n\tint $0x21"
               : "=&a"(ignored), "=@ccc"(carry)
               : "d"(near_address(old_name)), "D"(near_address(new_name))
               : "memory");
  return !carry;
}

// CX comes back with the attributes; AX holds the error on failure.
bool os_get_attributes(const char* name, uint16_t& attributes_or_error) {
  bool carry;
  uint16_t ax;
  uint16_t cx;
  asm volatile("movw $0x4300, %%ax\n\tint $0x21"
               : "=&a"(ax), "=c"(cx), "=@ccc"(carry)
               : "d"(near_address(name))
               : "memory");
  attributes_or_error = carry ? ax : cx;
  return !carry;
}

bool os_set_attributes(const char* name, uint16_t attributes) {
  uint16_t ignored;
  return dos_name_call(0x4301, attributes, name, ignored);
}

// DX comes back with the information; AX is kept on success.
bool os_device_info(uint16_t handle, uint16_t& info_or_error) {
  uint16_t dx = 0;
  uint16_t ax = 0;
  if (!dos_call(0x4400, handle, 0, dx, ax)) {
    info_or_error = ax;
    return false;
  }
  info_or_error = dx;
  return true;
}

// DL is the drive (0 the current one, 1 A:, ...: a letter's low 5 bits).
// 36h gives AX sectors a cluster, BX free clusters, CX bytes a sector: AX
// times CX fits AX (a cluster holds at most 32 KiB), times BX gives DX:AX,
// the free bytes; a DX above 0 makes AX FFFFh, more than any length.
bool os_drive_holds(const char* name, uint16_t length) {
  bool short_of_room;
  uint16_t bx = near_address(name);
  asm volatile(
      "xorw %%dx, %%dx\n\t"
      "cmpb $0x3A, 1(%%bx)\n\t"
      "jne 1f\n\t"
      "movb (%%bx), %%dl\n\t"
      "andb $0x1F, %%dl\n"
      "1:\n\t"
      "movb $0x36, %%ah\n\t"
      "int $0x21\n\t"
      "mulw %%cx\n\t"
      "mulw %%bx\n\t"
      "negw %%dx\n\t"
      "sbbw %%dx, %%dx\n\t"
      "orw %%dx, %%ax\n\t"
      "cmpw %[length], %%ax"
      : "=@ccb"(short_of_room), "+b"(bx)
      : [length] "SD"(length)
      : "ax", "cx", "dx", "memory");
  return !short_of_room;
}

bool os_close(uint16_t handle) {
  uint16_t dx = 0;
  uint16_t ignored;
  return dos_call(0x3E00, handle, 0, dx, ignored);
}

// CX:DX holds the offset going in, DX:AX the new position coming back.
bool os_seek(uint16_t handle, uint32_t offset, uint8_t origin, uint32_t& position) {
  uint16_t dx = static_cast<uint16_t>(offset);
  uint16_t ax = 0;
  if (!dos_call(static_cast<uint16_t>(0x4200 | origin), handle, static_cast<uint16_t>(offset >> 16), dx, ax))
    return false;
  position = static_cast<uint32_t>(dx) << 16 | ax;
  return true;
}

bool os_read(uint16_t handle, uint8_t* address, uint16_t count, uint16_t& count_or_error) {
  uint16_t dx = near_address(address);
  return dos_call(0x3F00, handle, count, dx, count_or_error);
}

bool os_write(uint16_t handle, const uint8_t* address, uint16_t count, uint16_t& count_or_error) {
  uint16_t dx = near_address(address);
  return dos_call(0x4000, handle, count, dx, count_or_error);
}
