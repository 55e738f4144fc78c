// The text packer: a host tool of the build. It reads every text of a
// program, its help pages from page files and its other texts from a texts
// file, packs them as one stream (common/packed_text.h) and writes it as a
// byte array into a header the program includes, with each text's place in
// the unpacked stream. The tests link these routines to check every text.
#ifndef TOOLS_PACK_PAGES_PAGE_PACKER_H
#define TOOLS_PACK_PAGES_PAGE_PACKER_H

#include <stdint.h>

#include <string>
#include <utility>
#include <vector>

// One text: its name in the program and the parts it is made of, in order.
// A part is a page file path, or kEmptyLinePart for one empty line. A text
// from a texts file has no parts: its bytes are literal.
struct PageSource {
  std::string name;
  std::vector<std::string> parts;
  bool is_literal = false;
  std::string literal;

  PageSource(std::string page_name = "", std::vector<std::string> page_parts = {})
      : name(std::move(page_name)), parts(std::move(page_parts)) {}
  static PageSource literal_text(std::string text_name, std::string bytes) {
    PageSource text(std::move(text_name));
    text.is_literal = true;
    text.literal = std::move(bytes);
    return text;
  }
};

extern const char kEmptyLinePart[];

// The page's text as the program prints it: each line of each part, then
// CR LF. A line ends at LF; a CR just before that LF is dropped, so a file
// checked out with CR LF ends packs the same; a last line without LF counts.
// Fails, saying why in error, when a file cannot be read or a line holds a
// byte packed texts cannot carry (00h-1Fh, 80h-FFh).
bool read_page_text(const PageSource& page, const std::string& root, std::string& text,
                    std::string& error);

// Reads a texts file: one text a line, its name, a blank and the text in
// double quotes, where \r, \n, \0, \" and \\ stand for CR, LF, 00h, the quote
// and the backslash; empty lines and lines opening with # are left out. A
// text may hold 20h-7Fh, CR LF and 00h (a program takes a text ended by 00h
// as a C string). Fails, saying which line and why, on anything else.
bool read_texts_file(const std::string& path, const std::string& root, std::vector<PageSource>& texts,
                     std::string& error);

// A program's texts packed with one pair table (common/packed_text.h).
struct PackedTexts {
  std::vector<uint8_t> pairs;               // two bytes a pair, at most 31 pairs
  std::vector<std::vector<uint8_t>> texts;  // each ended by kPackedTextEnd
};

// Packs texts of 20h-7Fh, CR LF line ends and 00h. The pairs are chosen
// greedily: CR LF first, then a pair for each other byte below 20h (with the
// byte before it), then, while a pair is free, the pair of literals the packing
// so far holds most often (three times at least, or the pair does not pay
// for its two table bytes). Each text takes its shortest form for the
// table, chosen over the whole text; ties go to the literal, then the pair,
// then the nearest and shortest copy, so the same texts always pack the same.
PackedTexts pack_texts(const std::vector<std::string>& texts);

// Packs every text, in order, as one stream, checks that it unpacks to the
// texts again with the programs' own unpacker, and returns the header text:
// the pair table as the static array pairs_name, the packed stream as the
// static array stream_name, stream_name##Bytes (its unpacked length) and
// each text as a TextSpan constant of its name. Fails, saying why, for an
// unreadable text, a name given twice or a page too long.
struct PackedPages {
  std::string header;
  size_t packed_bytes = 0;  // the pair table included
  size_t unpacked_bytes = 0;
};
bool pack_pages(const std::vector<PageSource>& pages, const std::string& root, const std::string& guard,
                const std::string& pairs_name, const std::string& stream_name, PackedPages& out,
                std::string& error);

#endif
