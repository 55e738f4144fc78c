// Numbered files, 1 to 15, on the system's handles. No buffering and no text
// conversion: every read and write is one system call. Failures are silent:
// a failed operation leaves its effect out and the program carries on.
#ifndef SERVICES_FILES_H
#define SERVICES_FILES_H

#include "common/bytes.h"

const uint16_t kFileNumbers = 15;
// Names are handed on cut to this many bytes, then a NUL.
const uint16_t kFileNameMaxBytes = 79;

// The name as the system takes it: cut to kFileNameMaxBytes, NUL-ended, in
// one buffer of the file services, which the next call of theirs reuses.
const char* system_name(ByteView name);

// Opens an existing file for reading and writing, or for reading only when
// the system refuses writing (a read-only file). A missing file is not
// created: the injector only ever reads. Nothing happens when the number is
// out of range or in use. Returns 0 when the file is open under the
// number, else the system's error code (FFFFh for an unusable number).
uint16_t open_binary(ByteView name, uint16_t number);
// Opens a new, empty file that is to take the named file's place
// (services/replacement.h), for length bytes: a file of the name stays as
// it is until output_replace.
void open_output(ByteView name, uint16_t number, uint16_t length);
// Finds out whether the file can be written, changing nothing: a file of
// the name opens for writing (and is closed again) or is not there, and a
// new file can be made beside it (and is removed again). The room on the
// disk is asked only for the new contents, by open_output: an empty macro
// needs none.
bool output_writable(ByteView name);
// The file's length in bytes, position unchanged; 0 when anything fails.
uint32_t file_length(uint16_t number);
// Reads buffer.length bytes at the 1-based position into the buffer's bytes;
// bytes not read keep their values. False when the read itself failed (a
// disk error, a critical error answered fail), not at the end of the file.
bool read_at(uint16_t number, uint32_t position, ByteString& buffer);
// Writes exactly the bytes at the current file position.
void write_bytes(uint16_t number, ByteView s);
// Closes every open file, from 15 down to 1; stops at a close that fails.
void close_all();

// After close_all: when every write since the last open_output wrote all
// its bytes, the closes succeeded and the new file reads back as written,
// the new file takes the named file's place and the answer is true.
// Otherwise the new file is removed and the named file is as it was
// (services/replacement.h names the one case it can not be). Lets the
// recorder tell a written file from a lost one without the services
// reporting anything themselves.
bool output_replace(ByteView name, ByteView written);

// Frees every number without closing anything: the state a program starts
// in. A fresh run on the simulated PC begins with it.
void files_reset();

#endif
