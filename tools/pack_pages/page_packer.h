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
struct PageSource {
  std::string name;
  std::vector<std::string> parts;
};

extern const char kEmptyLinePart[];

// The page's text as the program prints it: each line of each part, then
// CR LF. A line ends at LF; a CR just before that LF is dropped, so a file
// checked out with CR LF ends packs the same; a last line without LF counts.
// Fails, saying why in error, when a file cannot be read or a line holds a
// byte packed texts cannot carry (00h-1Fh, 80h-FFh).
bool read_page_text(const PageSource& page, const std::string& root, std::string& text,
                    std::string& error);

// A program's texts packed with one pair table (common/packed_text.h).
struct PackedTexts {
  std::vector<uint8_t> pairs;               // two bytes a pair, at most 31 pairs
  std::vector<std::vector<uint8_t>> texts;  // each ended by kPackedTextEnd
};

// Packs texts of 20h-7Fh and CR LF line ends. The pairs are chosen greedily:
// CR LF first, then, while a pair is free, the pair of literals the packing
// so far holds most often (three times at least, or the pair does not pay
// for its two table bytes). Each text takes its shortest form for the
// table, chosen over the whole text; ties go to the literal, then the pair,
// then the nearest and shortest copy, so the same texts always pack the same.
PackedTexts pack_texts(const std::vector<std::string>& texts);

// Packs every page, checks that each unpacks to its text again with the
// programs' own unpacker, and returns the header text: the pair table as
// the static array pairs_name and one static array per page. Fails, saying
// why, for an unreadable or too long page.
struct PackedPages {
  std::string header;
  size_t packed_bytes = 0;  // the pair table included
  size_t unpacked_bytes = 0;
};
bool pack_pages(const std::vector<PageSource>& pages, const std::string& root, const std::string& guard,
                const std::string& pairs_name, PackedPages& out, std::string& error);

#endif
