#include "tools/pack_pages/page_packer.h"

#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

#include "common/packed_text.h"

const char kEmptyLinePart[] = "";

static bool read_file(const std::string& path, std::string& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

static bool append_lines(const std::string& file, const std::string& path, std::string& text,
                         std::string& error) {
  for (size_t at = 0; at < file.size();) {
    size_t end = file.find('\n', at);
    if (end == std::string::npos) end = file.size();
    size_t line_end = end < file.size() && end > at && file[end - 1] == '\r' ? end - 1 : end;
    for (size_t i = at; i < line_end; ++i) {
      uint8_t b = static_cast<uint8_t>(file[i]);
      if (b < kPackedLiteralFirst || b >= kPackedCopyFlag) {
        std::ostringstream why;
        why << path << ": byte " << std::hex << unsigned{b} << "h at offset " << std::dec << i
            << " cannot be packed (only 20h-7Fh in a line)";
        error = why.str();
        return false;
      }
    }
    text.append(file, at, line_end - at);
    text += "\r\n";
    at = end + 1;
  }
  return true;
}

bool read_page_text(const PageSource& page, const std::string& root, std::string& text,
                    std::string& error) {
  text.clear();
  if (page.is_literal) {
    text = page.literal;
    return true;
  }
  for (const std::string& part : page.parts) {
    if (part == kEmptyLinePart) {
      text += "\r\n";
      continue;
    }
    std::string path = root.empty() ? part : root + "/" + part;
    std::string file;
    if (!read_file(path, file)) {
      error = path + ": cannot be read";
      return false;
    }
    if (!append_lines(file, path, text, error)) return false;
  }
  return true;
}

// One line of a texts file: NAME "TEXT".
static bool read_text_line(const std::string& line, PageSource& text, std::string& why) {
  size_t blank = line.find(' ');
  if (blank == std::string::npos || blank == 0 || blank + 1 >= line.size() || line[blank + 1] != '"' ||
      line.back() != '"' || line.size() < blank + 3) {
    why = "not NAME \"TEXT\"";
    return false;
  }
  text = PageSource::literal_text(line.substr(0, blank), "");
  for (size_t i = blank + 2; i + 1 < line.size(); ++i) {
    char c = line[i];
    if (c == '"') {
      why = "a quote inside the text is written \\\"";
      return false;
    }
    if (c == '\\') {
      char e = i + 2 < line.size() ? line[++i] : '\0';
      if (e == 'r') c = '\r';
      else if (e == 'n') c = '\n';
      else if (e == '0') c = '\0';
      else if (e == '"' || e == '\\') c = e;
      else {
        why = "unknown escape";
        return false;
      }
    } else if (static_cast<uint8_t>(c) < kPackedLiteralFirst || static_cast<uint8_t>(c) >= kPackedCopyFlag) {
      why = "a byte a packed text cannot carry";
      return false;
    }
    text.literal += c;
  }
  const std::string& t = text.literal;
  for (size_t i = 0; i < t.size(); ++i) {
    bool cr_lf = (t[i] == '\r' && i + 1 < t.size() && t[i + 1] == '\n') || (t[i] == '\n' && i > 0 && t[i - 1] == '\r');
    if ((t[i] == '\r' || t[i] == '\n') && !cr_lf) {
      why = "CR and LF only as the pair CR LF";
      return false;
    }
  }
  return true;
}

bool read_texts_file(const std::string& path, const std::string& root, std::vector<PageSource>& texts,
                     std::string& error) {
  std::string full = root.empty() ? path : root + "/" + path;
  std::string file;
  if (!read_file(full, file)) {
    error = full + ": cannot be read";
    return false;
  }
  size_t number = 0;
  for (size_t at = 0; at < file.size();) {
    size_t end = file.find('\n', at);
    if (end == std::string::npos) end = file.size();
    std::string line = file.substr(at, end - at);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    at = end + 1;
    ++number;
    if (line.empty() || line[0] == '#') continue;
    PageSource text;
    std::string why;
    if (!read_text_line(line, text, why)) {
      error = full + ":" + std::to_string(number) + ": " + why;
      return false;
    }
    texts.push_back(text);
  }
  return true;
}

// The longest run at `at` that also starts `distance` bytes back; a copy may
// overlap the bytes it writes, as the unpacker copies byte by byte.
static size_t match_length(const std::string& text, size_t at, size_t distance) {
  size_t length = 0;
  while (length < kPackedCopyMaxBytes && at + length < text.size() &&
         text[at + length] == text[at - distance + length])
    ++length;
  return length;
}

namespace {

// One item of a packing: a literal, a pair (by its code) or a copy.
struct Item {
  enum Kind { kLiteral, kPair, kCopy } kind;
  size_t length;  // bytes of text it stands for
  size_t code_or_distance;
};

const size_t kPairsMax = kPackedPairLast;
const size_t kPairMinUses = 3;
const size_t kNoWay = static_cast<size_t>(-1) / 2;

}  // namespace

static std::string pair_at(const std::vector<uint8_t>& pairs, size_t code) {
  return std::string{static_cast<char>(pairs[2 * code - 2]), static_cast<char>(pairs[2 * code - 1])};
}

// The shortest packing of text for the pair table: cost[i] is the fewest
// packed bytes for text[i..]; a literal or a pair costs 1, a copy 2. A byte
// below 20h can only go in a pair or a copy.
static std::vector<Item> shortest_items(const std::string& text, const std::vector<uint8_t>& pairs) {
  const size_t n = text.size();
  std::map<std::string, size_t> code_of;
  for (size_t code = 1; 2 * code <= pairs.size(); ++code) code_of.emplace(pair_at(pairs, code), code);
  std::vector<size_t> cost(n + 1, 0);
  std::vector<Item> best(n + 1, Item{Item::kLiteral, 1, 0});
  for (size_t i = n; i-- > 0;) {
    cost[i] = kNoWay;
    if (static_cast<uint8_t>(text[i]) >= kPackedLiteralFirst) {
      cost[i] = 1 + cost[i + 1];
      best[i] = Item{Item::kLiteral, 1, 0};
    }
    if (i + 1 < n) {
      auto pair = code_of.find(text.substr(i, 2));
      if (pair != code_of.end() && 1 + cost[i + 2] < cost[i]) {
        cost[i] = 1 + cost[i + 2];
        best[i] = Item{Item::kPair, 2, pair->second};
      }
    }
    size_t farthest = i < kPackedCopyMaxDistance ? i : kPackedCopyMaxDistance;
    for (size_t distance = 1; distance <= farthest; ++distance) {
      size_t longest = match_length(text, i, distance);
      for (size_t length = kPackedCopyMinBytes; length <= longest; ++length) {
        if (2 + cost[i + length] < cost[i]) {
          cost[i] = 2 + cost[i + length];
          best[i] = Item{Item::kCopy, length, distance};
        }
      }
    }
  }
  std::vector<Item> items;
  for (size_t i = 0; i < n; i += best[i].length) items.push_back(best[i]);
  return items;
}

PackedTexts pack_texts(const std::vector<std::string>& texts) {
  PackedTexts out;
  for (const std::string& text : texts) {
    if (text.find("\r\n") != std::string::npos) {
      out.pairs = {'\r', '\n'};
      break;
    }
  }
  // Any other byte below 20h (the 00h that ends a text a program takes as a
  // C string) can only come from a pair: it gets the pair of the byte before
  // it and itself, or of itself and the next byte at a text's start.
  for (const std::string& text : texts) {
    for (size_t i = 0; i < text.size(); ++i) {
      uint8_t b = static_cast<uint8_t>(text[i]);
      bool cr_lf = (b == '\r' && i + 1 < text.size() && text[i + 1] == '\n') || (b == '\n' && i > 0 && text[i - 1] == '\r');
      if (b >= kPackedLiteralFirst || cr_lf || (i == 0 && text.size() < 2)) continue;
      std::string pair = i > 0 ? text.substr(i - 1, 2) : text.substr(0, 2);
      bool known = false;
      for (size_t code = 1; 2 * code <= out.pairs.size(); ++code) known = known || pair_at(out.pairs, code) == pair;
      if (!known && out.pairs.size() < 2 * kPairsMax) {
        out.pairs.push_back(static_cast<uint8_t>(pair[0]));
        out.pairs.push_back(static_cast<uint8_t>(pair[1]));
      }
    }
  }
  while (out.pairs.size() < 2 * kPairsMax) {
    std::map<std::string, size_t> uses;
    for (const std::string& text : texts) {
      size_t at = 0;
      std::vector<Item> items = shortest_items(text, out.pairs);
      for (size_t k = 0; k < items.size(); at += items[k].length, ++k)
        if (k + 1 < items.size() && items[k].kind == Item::kLiteral && items[k + 1].kind == Item::kLiteral)
          ++uses[text.substr(at, 2)];
    }
    std::string chosen;
    size_t most = kPairMinUses - 1;
    for (const auto& [pair, count] : uses) {
      if (count > most) {
        most = count;
        chosen = pair;
      }
    }
    if (chosen.empty()) break;
    out.pairs.push_back(static_cast<uint8_t>(chosen[0]));
    out.pairs.push_back(static_cast<uint8_t>(chosen[1]));
  }
  for (const std::string& text : texts) {
    std::vector<uint8_t> packed;
    size_t at = 0;
    for (const Item& item : shortest_items(text, out.pairs)) {
      if (item.kind == Item::kLiteral) {
        packed.push_back(static_cast<uint8_t>(text[at]));
      } else if (item.kind == Item::kPair) {
        packed.push_back(static_cast<uint8_t>(item.code_or_distance));
      } else {
        uint16_t word = static_cast<uint16_t>(kPackedCopyFlag << 8 | (item.length - kPackedCopyMinBytes) << 11 |
                                              item.code_or_distance);
        packed.push_back(static_cast<uint8_t>(word >> 8));
        packed.push_back(static_cast<uint8_t>(word));
      }
      at += item.length;
    }
    packed.push_back(kPackedTextEnd);
    out.texts.push_back(packed);
  }
  return out;
}

// A C string literal of a page part, for the listing macro.
static std::string quoted(const std::string& s) {
  std::string out = "\"";
  for (char c : s) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

// One static array of the header, 12 bytes a line.
static void write_array(std::ostringstream& h, const std::string& name, const std::vector<uint8_t>& bytes) {
  h << "static const uint8_t " << name << "[] = {";
  for (size_t i = 0; i < bytes.size(); ++i) {
    h << (i % 12 == 0 ? "\n   " : "") << " 0x" << std::hex << (bytes[i] < 0x10 ? "0" : "")
      << unsigned{bytes[i]} << std::dec << ",";
  }
  h << "\n};\n";
}

// A C string literal of a text, for the listing macro.
static std::string escaped(const std::string& s) {
  std::string out = "\"";
  for (char c : s) {
    if (c == '\r') out += "\\r";
    else if (c == '\n') out += "\\n";
    else if (c == '\0') out += "\\0\" \"";
    else {
      if (c == '"' || c == '\\') out += '\\';
      out += c;
    }
  }
  return out + "\"";
}

bool pack_pages(const std::vector<PageSource>& pages, const std::string& root, const std::string& guard,
                const std::string& pairs_name, const std::string& stream_name, PackedPages& out,
                std::string& error) {
  out = PackedPages{};
  std::string stream;
  std::vector<size_t> starts;
  std::map<std::string, size_t> names;
  for (const PageSource& page : pages) {
    std::string text;
    if (!read_page_text(page, root, text, error)) return false;
    if (text.size() > kPackedPageMaxBytes) {
      error = page.name + ": " + std::to_string(text.size()) + " bytes, more than a page may hold (" +
              std::to_string(kPackedPageMaxBytes) + ")";
      return false;
    }
    if (!names.emplace(page.name, starts.size()).second) {
      error = page.name + ": named twice";
      return false;
    }
    starts.push_back(stream.size());
    stream += text;
  }
  starts.push_back(stream.size());
  PackedTexts packed = pack_texts({stream});
  const std::vector<uint8_t>& bytes = packed.texts[0];
  // Room for the most a packed text of this length could unpack to: a
  // copy of two bytes gives at most kPackedCopyMaxBytes.
  std::vector<uint8_t> unpacked(bytes.size() * kPackedCopyMaxBytes / 2 + 1);
  uint8_t* end = unpack_text(bytes.data(), packed.pairs.data(), unpacked.data());
  if (std::string(reinterpret_cast<char*>(unpacked.data()), static_cast<size_t>(end - unpacked.data())) != stream) {
    error = stream_name + ": the packed stream does not unpack to its texts";
    return false;
  }
  out.packed_bytes = packed.pairs.size() + bytes.size();
  out.unpacked_bytes = stream.size();

  std::ostringstream h;
  h << "// Generated by tools/pack_pages when the programs are built: do not edit.\n"
       "// The program's texts, packed as one stream as common/packed_text.h describes.\n"
       "#ifndef "
    << guard << "\n#define " << guard << "\n\n#include <stdint.h>\n\n#include \"common/packed_text.h\"\n";
  h << "\n// " << packed.pairs.size() / 2 << " pairs.\n";
  write_array(h, pairs_name, packed.pairs);
  h << "\n// " << stream.size() << " bytes in " << bytes.size() << ".\n";
  write_array(h, stream_name, bytes);
  h << "const uint16_t " << stream_name << "Bytes = " << stream.size() << ";\n\n";
  for (size_t p = 0; p < pages.size(); ++p)
    h << "const TextSpan " << pages[p].name << " = {" << starts[p] << ", " << starts[p + 1] - starts[p] << "};\n";
  // The tests walk every text with its sources: a page with its parts (an
  // empty part is an empty line), a literal text with its bytes.
  h << "\n#define " << guard << "_PAIRS " << pairs_name << "\n";
  h << "#define " << guard << "_STREAM " << stream_name << "\n";
  h << "#define " << guard << "_LIST(PAGE, TEXT)";
  for (const PageSource& page : pages) {
    if (page.is_literal) {
      h << " \\\n  TEXT(" << page.name << ", " << escaped(page.literal) << ")";
      continue;
    }
    h << " \\\n  PAGE(" << page.name;
    for (const std::string& part : page.parts) h << ", " << quoted(part);
    h << ")";
  }
  h << "\n\n#endif\n";
  out.header = h.str();
  return true;
}
