/*
 * Turns a font file into a distance-field atlas and places text with it. Load reads the font and
 * its metrics, then fills the glyph table and pixels either from a matching cache file or by
 * baking, and last cuts the font data down to what kerning needs. Lines and Layout work on that
 * result: text is decoded, measured in em units, broken into lines and turned into quads scaled by
 * the font size. The stb reader points into fontData_, so the two are always replaced as a pair
 * once a font is loaded.
 */
#include "engine/render/gl/FontAtlas.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string_view>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/ui/Glyphs.h"

namespace engine {
namespace {

// Signed distances reach `kPad` texels outside each outline.
constexpr int kPad = 6;

// Bumped whenever the bake or the file's layout changes, so older files are baked again.
constexpr std::uint32_t kCacheVersion = 2;
constexpr char kCacheMagic[4] = {'F', 'A', 'T', 'L'};

// FNV-1a taken eight bytes at a time: the font and the cache are a megabyte or two, hashed
// on every start.
struct Fnv {
  std::uint64_t h = 1469598103934665603ull;
  // The result depends on how the bytes are split between calls: twelve bytes in one call are a
  // word and four single bytes, while four and then eight are four single bytes and a word. Writer
  // and reader therefore have to make the same calls. The memcpy allows data at any alignment.
  void Add(const void* data, size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
      std::uint64_t word;
      std::memcpy(&word, p + i, 8);
      h = (h ^ word) * 1099511628211ull;
    }
    for (; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
  }
  template <typename T>
  void Add(const T& v) {
    // Hashes the value's raw bytes, so use it only for types without padding.
    Add(&v, sizeof v);
  }
};

// The file: magic, version, key (font bytes, characters, size), the metrics, the glyphs, the
// pixels, and a checksum of all that came before it.
struct CacheHeader {
  // Copied to and from the file as raw memory, so the order and size of the fields are the file
  // format. The fields add up to 48 bytes with no gaps; any change here needs a new kCacheVersion.
  char magic[4];
  std::uint32_t version;
  std::uint64_t key;
  std::int32_t width, height;
  float bakePixels, emScale, ascent, descent, lineGap;
  std::uint32_t glyphs;
};

// Also raw file layout: 44 bytes a glyph, which ReadCache uses to work out the expected file size.
struct CacheGlyph {
  std::uint32_t c;
  float advance, lo[2], hi[2], uvLo[2], uvHi[2];
  std::uint32_t visible;
};

// The tables kerning reads (the character map, the metrics and the kerning tables) as a
// font of their own: once the atlas is baked the outlines, nine tenths of the file, are not
// read again. The outline tables stay listed, empty, as the reader wants them there. The
// font as it is when it is not a single font of that layout.
std::vector<std::uint8_t> KerningFont(const std::vector<std::uint8_t>& font) {
  // Font files store numbers with the high byte first. Neither helper checks its range, so the
  // size tests below must come before the reads they cover.
  auto u16 = [&](size_t at) { return std::uint32_t(font[at]) << 8 | font[at + 1]; };
  auto u32 = [&](size_t at) { return u16(at) << 16 | u16(at + 2); };
  // A collection starts with "ttcf" and has a different header, so it is returned whole.
  if (font.size() < 12 || std::memcmp(font.data(), "ttcf", 4) == 0) return font;
  const size_t count = u16(4);
  if (12 + 16 * count > font.size()) return font;
  struct Table {
    size_t entry;  // its place in the file's directory
    std::uint32_t offset, length;
  };
  std::vector<Table> tables;
  for (size_t i = 0; i < count; ++i) {
    const size_t entry = 12 + 16 * i;
    const auto tag = std::string_view(reinterpret_cast<const char*>(&font[entry]), 4);
    const bool kept = tag == "cmap" || tag == "head" || tag == "hhea" || tag == "hmtx" || tag == "maxp" ||
                      tag == "kern" || tag == "GPOS";
    if (!kept && tag != "glyf" && tag != "loca") continue;
    // The outline tables get length 0 but keep their directory entry; other tables that are not
    // kept are dropped altogether.
    Table t{entry, u32(entry + 8), kept ? u32(entry + 12) : 0};
    // The offset is tested first so that the subtraction cannot wrap below zero, and no sum of
    // offset and length is formed that could overflow.
    if (t.offset > font.size() || t.length > font.size() - t.offset) return font;
    tables.push_back(t);
  }
  // The 12-byte header is carried over and only its table count, bytes 4 and 5, is rewritten.
  std::vector<std::uint8_t> out(font.begin(), font.begin() + 12);
  out[4] = std::uint8_t(tables.size() >> 8);
  out[5] = std::uint8_t(tables.size());
  out.resize(12 + 16 * tables.size());
  auto put32 = [&](size_t at, std::uint32_t v) {
    for (int b = 0; b < 4; ++b) out[at + size_t(b)] = std::uint8_t(v >> (24 - 8 * b));
  };
  for (size_t i = 0; i < tables.size(); ++i) {
    const Table& t = tables[i];
    const size_t entry = 12 + 16 * i;
    std::copy_n(font.begin() + std::ptrdiff_t(t.entry), 8, out.begin() + std::ptrdiff_t(entry));  // tag, checksum
    // The table's offset is the current end of the output, so it has to be written before the data
    // is appended. With nine tables the first one starts at 12 + 16 * 9 = 156.
    put32(entry + 8, std::uint32_t(out.size()));
    put32(entry + 12, t.length);
    out.insert(out.end(), font.begin() + t.offset, font.begin() + t.offset + t.length);
    // Pads to a multiple of four, so that the next table starts aligned: 157 bytes become 160.
    out.resize((out.size() + 3) & ~size_t(3));
  }
  return out;
}

}  // namespace

// Never fails: bytes that do not form a sequence come out as question marks. The bytes C3 A9 give
// 3 from the lead byte, then 3 * 64 + 0x29 = 0xE9.
std::u32string FontAtlas::DecodeUtf8(std::string_view text) {
  std::u32string out;
  for (size_t i = 0; i < text.size();) {
    unsigned char b = (unsigned char)text[i];
    // The high bits of the lead byte tell how many bytes follow; -1 marks a byte that cannot start
    // a character.
    int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
    if (extra < 0 || i + size_t(extra) >= text.size()) {
      out.push_back(U'?');  // a stray or cut-off byte
      ++i;
      continue;
    }
    char32_t c = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      unsigned char n = (unsigned char)text[i + size_t(k)];
      ok = ok && (n >> 6) == 2;
      c = (c << 6) | (n & 0x3F);
    }
    out.push_back(ok ? c : U'?');
    // After a bad sequence only the lead byte is skipped, so the next byte gets its own chance: C3
    // 41 decodes to "?A".
    i += ok ? size_t(extra) + 1 : 1;
  }
  return out;
}

bool FontAtlas::Load(const std::string& fontFile, std::string& error, float bakePixels,
                     const std::filesystem::path& cacheFile) {
  fromCache_ = false;
  std::error_code ec;
  const auto fontSize = std::filesystem::file_size(fontFile, ec);
  std::ifstream in(fontFile, std::ios::binary);
  fontData_.resize(ec ? 0 : size_t(fontSize));
  if (ec || !in || !in.read(reinterpret_cast<char*>(fontData_.data()), std::streamsize(fontData_.size()))) {
    error = "cannot read " + fontFile;
    return false;
  }
  font_ = std::make_shared<stbtt_fontinfo>();
  // An empty file reads without an error, so the length is tested before stb looks at the header.
  if (fontData_.size() < 12 ||
      !stbtt_InitFont(font_.get(), fontData_.data(), stbtt_GetFontOffsetForIndex(fontData_.data(), 0))) {
    error = fontFile + " is not a font this reader understands";
    // Without a reader Kerning returns 0 instead of using a font that failed to open.
    font_.reset();
    return false;
  }
  bakePixels_ = bakePixels;
  float scale = stbtt_ScaleForMappingEmToPixels(font_.get(), bakePixels);
  // Font units to ems, independent of the bake size. For a font of 2048 units an em, scale is 48 /
  // 2048 and emScale_ is 1 / 2048.
  emScale_ = scale / bakePixels;
  int asc = 0, desc = 0, gap = 0;
  stbtt_GetFontVMetrics(font_.get(), &asc, &desc, &gap);
  ascent_ = float(asc) * emScale_;
  descent_ = float(desc) * emScale_;
  lineGap_ = float(gap) * emScale_;

  if (cacheFile.empty()) {
    Bake();
    // Has to follow Bake, which needs the outlines that this call discards.
    KeepKerningOnly();
    return true;
  }
  // The key covers what shapes the bake: version, font bytes, characters in their order, size and
  // padding. It must be taken while fontData_ still holds the whole file.
  Fnv key;
  key.Add(kCacheVersion);
  key.Add(fontData_.data(), fontData_.size());
  for (char32_t c : UiCharacters()) key.Add(std::uint32_t(c));
  key.Add(bakePixels);
  key.Add(kPad);
  if (ReadCache(cacheFile, key.h)) {
    fromCache_ = true;
    KeepKerningOnly();
    return true;
  }
  Bake();
  WriteCache(cacheFile, key.h);
  KeepKerningOnly();
  return true;
}

void FontAtlas::KeepKerningOnly() {
  std::vector<std::uint8_t> kerning = KerningFont(fontData_);
  // KerningFont hands back a full copy when it cannot cut the font, so an equal size means there
  // is nothing to gain and the present reader stays.
  if (kerning.size() >= fontData_.size()) return;
  auto reader = std::make_shared<stbtt_fontinfo>();
  // The new reader is tried before any member changes, so a failure leaves the whole font in use.
  // Offset 0 fits because the cut font is a single font with its directory at the start.
  if (!stbtt_InitFont(reader.get(), kerning.data(), 0)) return;
  // This frees the bytes the old reader points into, so font_ has to be replaced straight after,
  // with no kerning lookup in between.
  fontData_ = std::move(kerning);  // the reader's pointer stays good: the buffer moves whole
  font_ = std::move(reader);
}

void FontAtlas::Bake() {
  float scale = emScale_ * bakePixels_;
  const float bakePixels = bakePixels_;
  // The value falls by 128 over kPad texels, about 21.3 a texel, so it reaches 0 just at the edge
  // of the padding. Three texels outside the outline it is 64.
  const float perTexel = 128.0f / float(kPad);
  struct Baked {
    char32_t c;
    unsigned char* sdf;
    int w, h, xoff, yoff;
  };
  std::vector<Baked> baked;
  glyphs_.clear();
  for (char32_t c : UiCharacters()) {
    // A character the font lacks gets no entry, and Find then falls back to the question mark. The
    // space is kept regardless, for its advance.
    if (c != U' ' && stbtt_FindGlyphIndex(font_.get(), int(c)) == 0) continue;
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(font_.get(), int(c), &advance, &bearing);
    Glyph g;
    g.advance = float(advance) * emScale_;
    glyphs_[c] = g;
    Baked b{c, nullptr, 0, 0, 0, 0};
    // The bitmap is null for a glyph without an outline, such as the space; its entry then keeps
    // only the advance and stays invisible. The others are held until they are copied and freed in
    // the last loop.
    b.sdf = stbtt_GetCodepointSDF(font_.get(), scale, int(c), kPad, 128, perTexel, &b.w, &b.h, &b.xoff, &b.yoff);
    if (b.sdf) baked.push_back(b);
  }
  // Shelf packing, tallest first, one texel apart.
  std::sort(baked.begin(), baked.end(), [](const Baked& a, const Baked& b) { return a.h > b.h; });
  width_ = 1024;
  int x = 1, y = 1, shelf = 0;
  std::vector<std::pair<int, int>> at(baked.size());
  for (size_t i = 0; i < baked.size(); ++i) {
    // At x = 1000 a glyph 30 wide would need 1031 texels, so it opens a new shelf below the
    // tallest glyph of the current one.
    if (x + baked[i].w + 1 > width_) {
      x = 1;
      y += shelf + 1;
      shelf = 0;
    }
    at[i] = {x, y};
    x += baked[i].w + 1;
    shelf = std::max(shelf, baked[i].h);
  }
  // Adds a one-texel border and rounds up to a multiple of four: y = 200 and shelf = 40 give 241,
  // then 244.
  height_ = (y + shelf + 1 + 3) / 4 * 4;
  pixels_.assign(size_t(width_) * size_t(height_), 0);
  for (size_t i = 0; i < baked.size(); ++i) {
    const Baked& b = baked[i];
    auto [px, py] = at[i];
    for (int row = 0; row < b.h; ++row)
      std::copy_n(b.sdf + row * b.w, b.w, pixels_.begin() + long(py + row) * width_ + px);
    Glyph& g = glyphs_[b.c];
    g.visible = true;
    // The bitmap offsets run downwards from the baseline, while quads have y up, hence the signs.
    // With yoff -30 and h 40 at 48 pixels, the quad runs from -10/48 to 30/48 of an em.
    g.lo = Vec2(float(b.xoff), -float(b.yoff + b.h)) / bakePixels;
    g.hi = Vec2(float(b.xoff + b.w), -float(b.yoff)) / bakePixels;
    // Bitmap rows are stored top first, so the quad's lower corner takes the larger v.
    g.uvLo = {float(px) / float(width_), float(py + b.h) / float(height_)};
    g.uvHi = {float(px + b.w) / float(width_), float(py) / float(height_)};
    stbtt_FreeSDF(b.sdf, nullptr);
  }
}

// Members are assigned only after every check has passed, so a false return leaves the atlas as it
// was and Load can go on to bake.
bool FontAtlas::ReadCache(const std::filesystem::path& file, std::uint64_t key) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(file, ec);
  if (ec || size < sizeof(CacheHeader) + sizeof(std::uint64_t)) return false;
  std::ifstream in(file, std::ios::binary);
  std::vector<char> bytes(size);
  if (!in.read(bytes.data(), std::streamsize(size))) return false;
  CacheHeader h;
  std::memcpy(&h, bytes.data(), sizeof h);
  if (std::memcmp(h.magic, kCacheMagic, 4) != 0 || h.version != kCacheVersion || h.key != key) return false;
  // Sizes are checked before anything is read by them: the atlas is 1024 texels wide and a
  // few thousand high at most, and there is a glyph for each character at most.
  if (h.width <= 0 || h.width > 4096 || h.height <= 0 || h.height > 16384 || h.glyphs > UiCharacters().size() ||
      h.bakePixels != bakePixels_)
    return false;
  const size_t pixels = size_t(h.width) * size_t(h.height);
  const size_t glyphBytes = size_t(h.glyphs) * sizeof(CacheGlyph);
  // The exact match guarantees that the glyph and pixel reads below stay inside the buffer.
  if (size != sizeof h + glyphBytes + pixels + sizeof(std::uint64_t)) return false;
  Fnv sum;
  // Covers all but the trailing checksum, in one call just as WriteCache does.
  sum.Add(bytes.data(), size - sizeof(std::uint64_t));
  std::uint64_t stored;
  std::memcpy(&stored, bytes.data() + size - sizeof stored, sizeof stored);
  if (stored != sum.h) return false;

  std::unordered_map<char32_t, Glyph> glyphs;
  const char* at = bytes.data() + sizeof h;
  for (std::uint32_t i = 0; i < h.glyphs; ++i, at += sizeof(CacheGlyph)) {
    CacheGlyph cg;
    std::memcpy(&cg, at, sizeof cg);
    Glyph g;
    g.advance = cg.advance;
    g.lo = {cg.lo[0], cg.lo[1]};
    g.hi = {cg.hi[0], cg.hi[1]};
    g.uvLo = {cg.uvLo[0], cg.uvLo[1]};
    g.uvHi = {cg.uvHi[0], cg.uvHi[1]};
    g.visible = cg.visible != 0;
    glyphs[char32_t(cg.c)] = g;
  }
  glyphs_ = std::move(glyphs);
  // The loop has moved `at` past the last glyph, which is where the pixels begin.
  pixels_.assign(reinterpret_cast<const std::uint8_t*>(at), reinterpret_cast<const std::uint8_t*>(at) + pixels);
  width_ = h.width;
  height_ = h.height;
  return true;
}

// Failure here is only logged, since the atlas in memory is already complete. Glyphs go out in the
// map's own order, which does not matter because ReadCache puts them back into a map.
void FontAtlas::WriteCache(const std::filesystem::path& file, std::uint64_t key) const {
  CacheHeader h{};
  std::memcpy(h.magic, kCacheMagic, 4);
  h.version = kCacheVersion;
  h.key = key;
  h.width = width_;
  h.height = height_;
  h.bakePixels = bakePixels_;
  h.emScale = emScale_;
  h.ascent = ascent_;
  h.descent = descent_;
  h.lineGap = lineGap_;
  h.glyphs = std::uint32_t(glyphs_.size());
  std::vector<char> bytes(sizeof h);
  std::memcpy(bytes.data(), &h, sizeof h);
  for (const auto& [c, g] : glyphs_) {
    CacheGlyph cg{std::uint32_t(c),     g.advance,          {g.lo.x, g.lo.y}, {g.hi.x, g.hi.y}, {g.uvLo.x, g.uvLo.y},
                  {g.uvHi.x, g.uvHi.y}, g.visible ? 1u : 0u};
    const char* p = reinterpret_cast<const char*>(&cg);
    bytes.insert(bytes.end(), p, p + sizeof cg);
  }
  bytes.insert(bytes.end(), pixels_.begin(), pixels_.end());
  Fnv sum;
  sum.Add(bytes.data(), bytes.size());
  const char* p = reinterpret_cast<const char*>(&sum.h);
  bytes.insert(bytes.end(), p, p + sizeof sum.h);

  // Written beside the file and renamed over it, so a reader never sees half a file.
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  std::filesystem::path part = file;
  part += ".part";
  {
    // The inner scope closes the stream before the rename. A folder that could not be created
    // shows up here as a failed write.
    std::ofstream out(part, std::ios::binary | std::ios::trunc);
    if (!out.write(bytes.data(), std::streamsize(bytes.size())) || !out.flush()) {
      LOG_WARN("render", "cannot keep the font atlas in %s; it is baked again next time", file.string().c_str());
      std::filesystem::remove(part, ec);
      return;
    }
  }
  std::filesystem::rename(part, file, ec);
  if (ec) {
    LOG_WARN("render", "cannot keep the font atlas in %s (%s)", file.string().c_str(), ec.message().c_str());
    std::filesystem::remove(part, ec);
  }
}

// Null only when neither the character nor the question mark is in the atlas.
const FontAtlas::Glyph* FontAtlas::Find(char32_t c) const {
  auto it = glyphs_.find(c);
  if (it == glyphs_.end()) it = glyphs_.find(U'?');
  return it == glyphs_.end() ? nullptr : &it->second;
}

float FontAtlas::Kerning(char32_t a, char32_t b) const {
  if (!font_) return 0;
  // Uses the font's own tables, not the atlas, which is why a reader is kept after baking.
  return float(stbtt_GetCodepointKernAdvance(font_.get(), int(a), int(b))) * emScale_;
}

float FontAtlas::Advance(char32_t c) const {
  const Glyph* g = Find(c);
  return g ? g->advance : 0.5f;
}

// The result is in ems, to be multiplied by the font size. Kerning applies between neighbours, so
// nothing is added after the last character.
float FontAtlas::Width(std::u32string_view line) const {
  float w = 0;
  for (size_t i = 0; i < line.size(); ++i) {
    w += Advance(line[i]);
    if (i + 1 < line.size()) w += Kerning(line[i], line[i + 1]);
  }
  return w;
}

std::vector<std::u32string> FontAtlas::Lines(std::string_view utf8, float fontSize, const Box& box) const {
  std::u32string text = DecodeUtf8(utf8);
  // The limit in ems, to compare with Width: a box 300 wide at size 20 allows 15. The lower bound
  // avoids dividing by zero.
  float maxWidth = (box.max.x - box.min.x) / std::max(fontSize, 1e-6f);
  std::vector<std::u32string> lines;
  size_t start = 0;
  while (true) {
    size_t end = text.find(U'\n', start);
    std::u32string paragraph = text.substr(start, end == std::u32string::npos ? std::u32string::npos : end - start);
    // Empty text still gives one empty line, and a trailing newline adds an empty line at the end.
    if (!box.wrap || Width(paragraph) <= maxWidth) {
      lines.push_back(paragraph);
    } else {
      // Greedy: as many words as fit; a word wider than the box gets a line of its own.
      std::u32string line;
      size_t i = 0;
      while (i < paragraph.size()) {
        size_t wordEnd = paragraph.find(U' ', i);
        if (wordEnd == std::u32string::npos) wordEnd = paragraph.size();
        std::u32string word = paragraph.substr(i, wordEnd - i);
        std::u32string candidate = line.empty() ? word : line + U' ' + word;
        // With a limit of 13 and three words of 6 joined by spaces of 0.3, the first two make 12.3
        // and stay together; the third would make 18.6 and starts a new line.
        if (!line.empty() && Width(candidate) > maxWidth) {
          lines.push_back(line);
          line = word;
        } else {
          line = candidate;
        }
        // Steps over the space, so the one at a break is dropped. Two spaces in a row produce an
        // empty word, which keeps both when the line continues.
        i = wordEnd + 1;
      }
      lines.push_back(line);
    }
    if (end == std::u32string::npos) break;
    start = end + 1;
  }
  return lines;
}

std::vector<GlyphQuad> FontAtlas::Layout(std::string_view utf8, float fontSize, const Box& box) const {
  std::vector<GlyphQuad> quads;
  if (fontSize <= 0 || utf8.empty()) return quads;
  std::vector<std::u32string> lines = Lines(utf8, fontSize, box);
  float lineStep = lineHeight() * fontSize;
  // The line gap counts only between lines. With ascent 0.9, descent -0.25, no gap and size 20,
  // two lines take 23 + 23 = 46.
  float blockHeight = (ascent_ - descent_) * fontSize + float(lines.size() - 1) * lineStep;
  // In a box from 0 to 100 that block of 46 has its top at 73 and its first baseline at 73 - 18 =
  // 55, which leaves 27 free above and below.
  float top = box.vertical == Vertical::Top ? box.max.y : (box.min.y + box.max.y + blockHeight) * 0.5f;
  float baseline = top - ascent_ * fontSize;
  for (const std::u32string& line : lines) {
    float w = Width(line) * fontSize;
    // Each line is aligned by its own width; values other than 0 and 2 centre it.
    float x = box.alignment == 0 ? box.min.x : box.alignment == 2 ? box.max.x - w : (box.min.x + box.max.x - w) * 0.5f;
    for (size_t i = 0; i < line.size(); ++i) {
      const Glyph* g = Find(line[i]);
      if (!g) continue;
      if (g->visible) {
        Vec2 pen(x, baseline);
        quads.push_back({pen + g->lo * fontSize, pen + g->hi * fontSize, g->uvLo, g->uvHi});
      }
      // The pen moves for invisible glyphs too, so a space leaves its gap without a quad.
      x += g->advance * fontSize;
      if (i + 1 < line.size()) x += Kerning(line[i], line[i + 1]) * fontSize;
    }
    baseline -= lineStep;
  }
  return quads;
}

}  // namespace engine
