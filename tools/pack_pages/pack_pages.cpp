// pack_pages: packs the help pages of a program into a header.
//
//   pack_pages --root DIR --header OUT.h --sizes OUT.sizes --guard GUARD
//              --pairs NAME --page NAME PART... [--page NAME PART...]...
//
// A PART is a text file under DIR, or --empty-line for one empty line. The
// sizes file gets one line, "packed P unpacked U", for the build's size
// report. Nothing is written when any page fails.
#include <fstream>
#include <iostream>

#include "tools/pack_pages/page_packer.h"

static int usage() {
  std::cerr << "usage: pack_pages --root DIR --header OUT.h --sizes OUT.sizes --guard GUARD "
               "--pairs NAME --page NAME PART... [--page NAME PART...]...\n";
  return 2;
}

static bool write_file(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  out.close();
  return static_cast<bool>(out);
}

int main(int argc, char** argv) {
  std::string root, header, sizes, guard, pairs;
  std::vector<PageSource> pages;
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
    } else if (arg == "--page" && has_value) {
      pages.push_back(PageSource{argv[++i], {}});
    } else if (arg == "--empty-line" && !pages.empty()) {
      pages.back().parts.push_back(kEmptyLinePart);
    } else if (arg.rfind("--", 0) != 0 && !pages.empty()) {
      pages.back().parts.push_back(arg);
    } else {
      return usage();
    }
  }
  if (header.empty() || sizes.empty() || guard.empty() || pairs.empty() || pages.empty()) return usage();

  PackedPages packed;
  std::string error;
  if (!pack_pages(pages, root, guard, pairs, packed, error)) {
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
