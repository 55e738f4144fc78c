// pack_pages: packs the texts of a program into a header, as one stream.
//
//   pack_pages --root DIR --header OUT.h --sizes OUT.sizes --guard GUARD
//              --pairs NAME --stream NAME [--page NAME PART...]...
//              [--texts FILE]...
//
// A PART is a text file under DIR, or --empty-line for one empty line; a
// texts FILE under DIR adds each of its texts (page_packer.h), in order.
// The sizes file gets one line, "packed P unpacked U", for the build's size
// report. Nothing is written when any text fails.
#include <fstream>
#include <iostream>

#include "tools/pack_pages/page_packer.h"

static int usage() {
  std::cerr << "usage: pack_pages --root DIR --header OUT.h --sizes OUT.sizes --guard GUARD "
               "--pairs NAME --stream NAME [--page NAME PART...]... [--texts FILE]...\n";
  return 2;
}

static bool write_file(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  out.close();
  return static_cast<bool>(out);
}

int main(int argc, char** argv) {
  std::string root, header, sizes, guard, pairs, stream;
  std::vector<PageSource> pages;
  std::vector<std::string> texts_files;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    bool has_value = i + 1 < argc;
    if (arg == "--root" && has_value) {
      root = argv[++i];
    } else if (arg == "--header" && has_value) {
      header = argv[++i];
    } else if (arg == "--sizes" && has_value) {
      sizes = argv[++i];
    } else if (arg == "--guard" && has_value) {
      guard = argv[++i];
    } else if (arg == "--pairs" && has_value) {
      pairs = argv[++i];
    } else if (arg == "--stream" && has_value) {
      stream = argv[++i];
    } else if (arg == "--texts" && has_value) {
      texts_files.push_back(argv[++i]);
      pages.push_back(PageSource::literal_text("", ""));
    } else if (arg == "--page" && has_value) {
      pages.push_back(PageSource{argv[++i]});
    } else if (arg == "--empty-line" && !pages.empty() && !pages.back().is_literal) {
      pages.back().parts.push_back(kEmptyLinePart);
    } else if (arg.rfind("--", 0) != 0 && !pages.empty() && !pages.back().is_literal) {
      pages.back().parts.push_back(arg);
    } else {
      return usage();
    }
  }
  if (header.empty() || sizes.empty() || guard.empty() || pairs.empty() || stream.empty() || pages.empty())
    return usage();

  // Each --texts stands in the list as an empty literal, replaced by the
  // texts of its file.
  std::string error;
  std::vector<PageSource> all;
  size_t next_file = 0;
  for (const PageSource& page : pages) {
    if (!page.is_literal) {
      all.push_back(page);
    } else if (!read_texts_file(texts_files[next_file++], root, all, error)) {
      std::cerr << "pack_pages: " << error << "\n";
      return 1;
    }
  }

  PackedPages packed;
  if (!pack_pages(all, root, guard, pairs, stream, packed, error)) {
    std::cerr << "pack_pages: " << error << "\n";
    return 1;
  }
  std::string note = "packed " + std::to_string(packed.packed_bytes) + " unpacked " +
                     std::to_string(packed.unpacked_bytes) + "\n";
  if (!write_file(header, packed.header) || !write_file(sizes, note)) {
    std::cerr << "pack_pages: cannot write " << header << " or " << sizes << "\n";
    return 1;
  }
  return 0;
}
