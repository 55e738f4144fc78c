// The page packer: a host tool of the build. It reads the help pages of a
// program from text files, packs each one (common/packed_text.h) and writes
// them as byte arrays into a header the program includes. The tests link
// these routines to check every page.
#ifndef TOOLS_PACK_PAGES_PAGE_PACKER_H
#define TOOLS_PACK_PAGES_PAGE_PACKER_H

#include <stdint.h>

#include <string>
#include <vector>

// One page: its name in the program and the parts it is made of, in order.
// A part is a text file path, or kEmptyLinePart for one empty line.
struct PageSpec {
  std::string name;
  std::vector<std::string> parts;
};

extern const char kEmptyLinePart[];

// The page's text as the program prints it: each line of each part, then
// CR LF. A line ends at LF; a CR just before that LF is dropped, so a file
// checked out with CR LF ends packs the same; a last line without LF counts.
// Fails, saying why in error, when a file cannot be read or holds a byte
// packed texts cannot carry (00h, 80h-FFh).
bool read_page_text(const PageSpec& page, const std::string& root, std::string& text,
                    std::string& error);

// The shortest packed form of text (each byte a literal or part of a copy,
// chosen over the whole text), ended by kPackedTextEnd. Ties go to the
// literal, then to the nearest and shortest copy, so the same text always
// packs the same.
// The text must hold only 01h-7Fh.
std::vector<uint8_t> pack_text(const std::string& text);

// Packs every page, checks that each unpacks to its text again with the
// programs' own unpacker, and returns the header text: one static array per
// page. Fails, saying why, for an unreadable or too long page.
struct PackedPages {
  std::string header;
  size_t packed_bytes = 0;
  size_t unpacked_bytes = 0;
};
bool pack_pages(const std::vector<PageSpec>& pages, const std::string& root, const std::string& guard,
                PackedPages& out, std::string& error);

#endif
