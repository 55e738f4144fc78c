// What every probe program shares: the file name from its command tail and
// whole-file reads and writes through the DOS platform layer.
#ifndef TESTS_PROBES_PROBE_IO_H
#define TESTS_PROBES_PROBE_IO_H

#include <stdint.h>

// The first word of the command tail as a NUL-ended name, or fallback when
// the tail is empty.
const char* probe_file_name(const char* fallback);
// Creates the file and writes the bytes; exit code 1 when that fails.
void probe_save(const char* name, const uint8_t* data, uint16_t count);
// Reads up to capacity bytes of the file; exit code 1 when it can not be opened.
uint16_t probe_load(const char* name, uint8_t* data, uint16_t capacity);

#endif
