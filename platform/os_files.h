// The operating system's handle file services (int 21h on the PC). Each
// returns true on success with its result in the out parameter, or false with
// the system's error code there; nothing else changes on failure.
#ifndef PLATFORM_OS_FILES_H
#define PLATFORM_OS_FILES_H

#include <stdint.h>

const uint16_t kStandardOutput = 1;
const uint16_t kErrorFileNotFound = 2;
const uint16_t kErrorPathNotFound = 3;
const uint16_t kErrorTooManyOpenFiles = 4;
const uint16_t kErrorAccessDenied = 5;
// A call failed by the user's "fail" (or the program's handler) at a
// critical error (DOS 3 and later).
const uint16_t kErrorFailOnCriticalError = 0x53;

const uint16_t kAttributeReadOnly = 0x01;
const uint16_t kAttributeHidden = 0x02;
const uint16_t kAttributeSystem = 0x04;
const uint16_t kAttributeDirectory = 0x10;
const uint16_t kAttributeArchive = 0x20;

const uint8_t kSeekFromStart = 0;
const uint8_t kSeekFromCurrent = 1;
const uint8_t kSeekFromEnd = 2;

// Opens an existing file (NUL-ended name) for reading and writing (3Dh, AL=02h).
bool os_open_read_write(const char* name, uint16_t& handle_or_error);
// Opens an existing file for reading only (3Dh, AL=00h).
bool os_open_read_only(const char* name, uint16_t& handle_or_error);
// Creates a file with the archive attribute, or cuts an existing one to 0
// bytes (3Ch, CX=20h).
bool os_create(const char* name, uint16_t& handle_or_error);
// Removes a file (41h).
bool os_delete(const char* name);
// Gives a file a new name (56h), in the same or another directory of its
// drive; fails when a file of the new name is there.
bool os_rename(const char* old_name, const char* new_name);
// A file's or directory's attributes (43h, AL=00h): the kAttribute bits.
bool os_get_attributes(const char* name, uint16_t& attributes_or_error);
// Gives a file these attributes (43h, AL=01h); the directory bit is never
// set this way. The file is unchanged on failure.
bool os_set_attributes(const char* name, uint16_t attributes);
// The handle's device information (44h, AL=00h): kDeviceInfoIsDevice set
// for a character device (CON, NUL, a printer ...), clear for a disk file.
bool os_device_info(uint16_t handle, uint16_t& info_or_error);
const uint16_t kDeviceInfoIsDevice = 0x80;
// True when the drive of the NUL-ended name (its "X:", else the current
// drive) has at least length bytes free (36h): free clusters times the
// cluster's bytes, at most 32 KiB on DOS. A drive that is not there gives
// no defined answer; no file can be made there either.
bool os_drive_holds(const char* name, uint16_t length);
// Closes a handle (3Eh).
bool os_close(uint16_t handle);
// Moves the file position (42h); position receives the new one.
bool os_seek(uint16_t handle, uint32_t offset, uint8_t origin, uint32_t& position);
// Reads up to count bytes (3Fh); fewer at the end of the file.
bool os_read(uint16_t handle, uint8_t* address, uint16_t count, uint16_t& count_or_error);
// Writes count bytes (40h); fewer when the disk is full.
bool os_write(uint16_t handle, const uint8_t* address, uint16_t count, uint16_t& count_or_error);

#endif
