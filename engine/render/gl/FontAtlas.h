#pragma once
// A font baked once into a signed-distance glyph atlas (one byte per texel, 128 on the
// outline), so one bake draws crisp text at any size; and text layout into glyph quads:
// UTF-8, "\n" line breaks, word wrap to a width, left/centre/right alignment, centred
// vertically or hung from the top. Pure CPU work: the renderer uploads the pixels.
//
// Baking takes a good part of a second, so a bake can be kept in a cache file and read back
// at the next start. The file names the font's bytes, the character set and the bake size it
// was made from; one that does not match them, or is cut short or damaged, is baked again
// and rewritten.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Glyphs.h"

struct stbtt_fontinfo;

namespace engine {

struct GlyphQuad {
  Vec2 lo{0}, hi{0};      // corners in the layout's space (y up)
  Vec2 uvLo{0}, uvHi{0};  // atlas coordinates at lo and hi
};

class FontAtlas {
 public:
  static constexpr const char* kDefaultFont = kUiFontFile;

  // Bakes the interface's characters (engine/ui/Glyphs.h), or reads the bake from
  // `cacheFile` when it holds this font's (and writes it there otherwise; no file, no
  // cache). False (with the reason) when the font cannot be read.
  bool Load(const std::string& fontFile, std::string& error, float bakePixels = 48,
            const std::filesystem::path& cacheFile = {});
  // Whether the last Load read its glyphs from the cache instead of baking them.
  bool fromCache() const { return fromCache_; }

  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<std::uint8_t>& pixels() const { return pixels_; }
  // Lets the pixels go once they are uploaded; the size and the glyphs stay.
  void ReleasePixels() { std::vector<std::uint8_t>().swap(pixels_); }
  // How many texels of the atlas one em is: the renderer sharpens edges with it.
  float texelsPerEm() const { return bakePixels_; }

  // Metrics per unit of font size (one em).
  float ascent() const { return ascent_; }
  float descent() const { return descent_; }  // negative
  float lineHeight() const { return ascent_ - descent_ + lineGap_; }
  float Advance(char32_t c) const;
  float Width(std::u32string_view line) const;  // advances plus kerning

  enum class Vertical { Middle, Top };
  struct Box {
    Vec2 min{0}, max{0};  // y up
    int alignment = 1;    // 0 left, 1 centre, 2 right
    Vertical vertical = Vertical::Middle;
    bool wrap = true;  // break lines between words to fit the width
  };
  std::vector<GlyphQuad> Layout(std::string_view utf8, float fontSize, const Box& box) const;
  // The lines Layout would make, before placing them.
  std::vector<std::u32string> Lines(std::string_view utf8, float fontSize, const Box& box) const;

  static std::u32string DecodeUtf8(std::string_view text);

 private:
  struct Glyph {
    float advance = 0;
    Vec2 lo{0}, hi{0};  // quad around the pen on the baseline, em units, y up
    Vec2 uvLo{0}, uvHi{0};
    bool visible = false;
  };
  const Glyph* Find(char32_t c) const;
  float Kerning(char32_t a, char32_t b) const;
  void Bake();
  // Once baked, keeps only the part of the font file kerning reads.
  void KeepKerningOnly();
  bool ReadCache(const std::filesystem::path& file, std::uint64_t key);
  void WriteCache(const std::filesystem::path& file, std::uint64_t key) const;

  std::vector<std::uint8_t> fontData_;    // the file, and once baked only its kerning part
  std::shared_ptr<stbtt_fontinfo> font_;  // the reader, kept for kerning
  std::unordered_map<char32_t, Glyph> glyphs_;
  std::vector<std::uint8_t> pixels_;
  int width_ = 0, height_ = 0;
  float bakePixels_ = 48, emScale_ = 0;
  float ascent_ = 0.9f, descent_ = -0.25f, lineGap_ = 0;
  bool fromCache_ = false;
};

}  // namespace engine
