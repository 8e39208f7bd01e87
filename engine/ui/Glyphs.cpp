/*
 * Decides which characters the interface can draw and converts between UTF-8 and code points. The
 * character list and the font are each loaded on first use and shared from then on; UiFontDraws
 * checks the list first and then asks the font for a glyph.
 */
#include "engine/ui/Glyphs.h"

#include <stb_truetype.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>

namespace engine {
namespace {

struct FontFile {
  // stb_truetype keeps a pointer to these bytes in info, so they must not move or be freed while
  // info is in use.
  std::vector<unsigned char> data;
  stbtt_fontinfo info{};
  bool ok = false;
};

const FontFile& TheFont() {
  static FontFile font;
  static std::once_flag once;
  // A missing file leaves ok false, and it is not looked for again.
  std::call_once(once, [] {
    std::ifstream in(kUiFontFile, std::ios::binary);
    font.data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    font.ok = !font.data.empty() &&
              stbtt_InitFont(&font.info, font.data.data(), stbtt_GetFontOffsetForIndex(font.data.data(), 0));
  });
  return font;
}

}  // namespace

const std::vector<char32_t>& UiCharacters() {
  static const std::vector<char32_t> characters = [] {
    std::vector<char32_t> out;
    auto range = [&](char32_t from, char32_t to) {
      for (char32_t c = from; c <= to; ++c) out.push_back(c);
    };
    range(32, 126);       // ASCII
    range(160, 255);      // Latin-1
    range(0x100, 0x17F);  // Latin Extended-A
    range(0x386, 0x3CE);  // Greek
    range(0x400, 0x45F);  // Cyrillic
    // Must stay in ascending order and above the ranges before it, because UiFontDraws does a
    // binary search.
    for (char32_t c : {0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2026, 0x20AC, 0x2190, 0x2191, 0x2192,
                       0x2193, 0x2605, 0x2665, 0x2713})
      out.push_back(c);
    return out;
  }();
  return characters;
}

bool UiFontDraws(char32_t c) {
  const auto& all = UiCharacters();
  if (!std::binary_search(all.begin(), all.end(), c)) return false;
  const FontFile& font = TheFont();
  // Glyph index 0 means the font lacks the character.
  return !font.ok || c == U' ' || stbtt_FindGlyphIndex(&font.info, int(c)) != 0;
}

std::u32string DecodeUtf8Strict(std::string_view text) {
  std::u32string out;
  for (size_t i = 0; i < text.size();) {
    unsigned char b = (unsigned char)text[i];
    // The lead byte's high bits give the number of bytes that follow: 0xE2 starts with 1110, so
    // two. A stray continuation byte gives -1.
    int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
    if (extra < 0 || i + size_t(extra) >= text.size()) {
      ++i;
      continue;
    }
    char32_t c = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
    bool ok = true;
    for (int k = 1; k <= extra && ok; ++k) {
      unsigned char n = (unsigned char)text[i + size_t(k)];
      ok = (n >> 6) == 2;
      c = (c << 6) | (n & 0x3F);
    }
    // Overlong forms, surrogates and values past Unicode are not characters.
    static const char32_t kMin[4] = {0, 0x80, 0x800, 0x10000};
    // The bytes C0 80 decode to 0, below the two-byte minimum of 0x80, so they are refused.
    ok = ok && c >= kMin[extra] && c <= 0x10FFFF && !(c >= 0xD800 && c <= 0xDFFF);
    if (ok) {
      out.push_back(c);
      i += size_t(extra) + 1;
    } else {
      // Skips only one byte, so a valid character right after a broken sequence is still found.
      ++i;
    }
  }
  return out;
}

std::string EncodeUtf8(std::u32string_view text) {
  std::string out;
  for (char32_t c : text) {
    if (c < 0x80) {
      out += char(c);
    } else if (c < 0x800) {
      out += char(0xC0 | (c >> 6));
      out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      // For example, U+20AC becomes E2 82 AC.
      out += char(0xE0 | (c >> 12));
      out += char(0x80 | ((c >> 6) & 0x3F));
      out += char(0x80 | (c & 0x3F));
    } else {
      out += char(0xF0 | (c >> 18));
      out += char(0x80 | ((c >> 12) & 0x3F));
      out += char(0x80 | ((c >> 6) & 0x3F));
      out += char(0x80 | (c & 0x3F));
    }
  }
  return out;
}

}  // namespace engine
