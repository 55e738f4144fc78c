// What differs between the systems KEYMACRO runs on, fixed by the platform
// folder the build takes: the DOS program and the simulated PC take DOS file
// names and end lines with CR LF; the host program takes host paths and
// ends lines with LF.
#ifndef PLATFORM_OS_CONVENTIONS_H
#define PLATFORM_OS_CONVENTIONS_H

#include "common/bytes.h"

// True where the file name must be one KEYFEED can play (see macro_file.h).
extern const bool kOsDosFileNames;
// The bytes that end a line on standard output and standard error, and
// whether they are CR LF, as in the program's texts.
extern const ByteView kOsLineEnd;
extern const bool kOsLineEndIsCrLf;
// What opens each message on standard error: nothing on DOS, the
// program's name and ": " on the host, as Unix tools do.
extern const ByteView kOsMessagePrefix;
// The reason a refusal gives, in this system's words: as it stands on DOS;
// on the host, where the usage is shown by "keymacro --help", not "?".
const char* os_refusal_text(const char* reason);
// After the refusal of a word of the command line: on the host, a second
// line on standard error when the word looks like a text whose quotes the
// shell took (a word that is no key name and near none, a WaitFor without
// its quotes), showing it quoted for the shell; nothing on DOS, whose
// command line keeps the quotes.
void os_refusal_hint(ByteView word, const char* reason);
// On the host the name "-" stands for standard output when a macro file
// is written and for standard input when a file or a script is read;
// nowhere on DOS. os_read_standard_input reads standard input whole the
// first time (so a script named twice, or read again, is the same) and
// gives its first head.capacity bytes; false when it can not be read.
bool os_names_standard_stream(ByteView name);
bool os_read_standard_input(ByteString& head);
// True where the file written is standard output itself, which then gets
// no line after the macro: on the host "-", or a name of the file or pipe
// standard output goes to (/dev/stdout); never on DOS.
bool os_is_standard_output(ByteView name);
// Why the last failed file service failed, in the system's words (the
// host's strerror), or nullptr where the system gives none (DOS).
const char* os_failure_reason();
// Why a script (NUL-ended name) can not be read for the macro file named
// output: it is that very file (the host: the same device and inode, by
// any path), so that writing the macro would destroy the script; else
// nullptr. DOS tells no spelling of a file from another here: nullptr.
const char* os_script_is_output(const char* script, const char* output);

// The characters of a key text. DOS takes each byte for one character of
// its code page; the host reads UTF-8 and takes each character's byte in
// code page 437. os_character_length is the length in bytes of the
// character that starts at text.data[at] (at below text.length), never 0
// and never past the text. os_character_code is its byte in the DOS code
// page, or kNoDosCharacter when it has none; until the next call,
// os_character_refusal then says why (else it is nullptr).
const uint16_t kNoDosCharacter = 0xFFFF;
uint16_t os_character_length(ByteView text, uint16_t at);
uint16_t os_character_code(ByteView text, uint16_t at);
const char* os_character_refusal();

#endif
