// The baked font and text layout: UTF-8, line breaks, wrapping, alignment and centring.
#include "engine/render/gl/FontAtlas.h"

#include <gtest/gtest.h>
#include <stb_truetype.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/ui/Glyphs.h"

using namespace engine;

namespace {

// Bakes the default font once for all the tests of this fixture, which read the atlas through a
// shared static pointer. If loading fails, the pointer stays null and SetUp skips each test with
// the reason. Layout tests turn text into glyph quads inside a box, with y pointing up, and
// measure them through Extent.
class FontAtlasTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    font_ = new FontAtlas;
    std::string why;
    if (!font_->Load(FontAtlas::kDefaultFont, why)) {
      delete font_;
      font_ = nullptr;
      skip_ = why;
    }
  }
  static void TearDownTestSuite() {
    delete font_;
    font_ = nullptr;
  }
  void SetUp() override {
    // Skipping in SetUp keeps the test body from running, so the bodies can use font_ without a
    // null check.
    if (!font_) GTEST_SKIP() << skip_;
  }

  // The box around a layout's glyph quads.
  static std::pair<Vec2, Vec2> Extent(const std::vector<GlyphQuad>& quads) {
    // The bounds start inside out so that the first quad sets both; with no quads they stay that
    // way.
    Vec2 lo(1e9f), hi(-1e9f);
    for (const GlyphQuad& q : quads) {
      lo = glm::min(lo, q.lo);
      hi = glm::max(hi, q.hi);
    }
    return {lo, hi};
  }

  static FontAtlas* font_;
  static std::string skip_;
};
FontAtlas* FontAtlasTest::font_ = nullptr;
std::string FontAtlasTest::skip_;

TEST(RenderUtf8, DecodesAndReplacesBrokenBytes) {
  EXPECT_EQ(FontAtlas::DecodeUtf8("Ab"), U"Ab");
  // Two bytes carry 5 and 6 bits: C3 gives 3 and A9 gives 29 hex, so 3 * 40 + 29 = E9 in hex.
  EXPECT_EQ(FontAtlas::DecodeUtf8("\xC3\xA9t\xC3\xA9"), U"\u00E9t\u00E9");
  EXPECT_EQ(FontAtlas::DecodeUtf8("\xE2\x80\x93"), U"\u2013");
  EXPECT_EQ(FontAtlas::DecodeUtf8("\xF0\x9F\x9A\xA2"), U"\U0001F6A2");
  // The literal is split because a hex escape takes in every hex digit that follows, and the b
  // would become part of it.
  EXPECT_EQ(FontAtlas::DecodeUtf8("a\xFF"
                                  "b"),
            U"a?b");
  // The sequence lacks its third byte, and each of the two bytes left becomes a question mark of
  // its own.
  EXPECT_EQ(FontAtlas::DecodeUtf8("cut\xE2\x80"), U"cut??");
}

TEST_F(FontAtlasTest, BakesADistanceFieldAtlas) {
  EXPECT_EQ(font_->width(), 1024);
  EXPECT_GT(font_->height(), 64);
  // One byte per pixel, as the atlas holds distances and not colours.
  EXPECT_EQ(font_->pixels().size(), size_t(font_->width()) * size_t(font_->height()));
  // Inside glyphs (above the outline value) and empty space both occur.
  auto [lo, hi] = std::minmax_element(font_->pixels().begin(), font_->pixels().end());
  EXPECT_EQ(*lo, 0);
  EXPECT_GT(*hi, 180);
  EXPECT_GT(font_->ascent(), 0.7f);
  EXPECT_LT(font_->descent(), -0.1f);
  EXPECT_GT(font_->Advance(U'W'), font_->Advance(U'i'));
}

TEST_F(FontAtlasTest, AlignsLinesInTheBoxAndCentresTheBlock) {
  FontAtlas::Box box{{0, 0}, {1000, 200}, 0, FontAtlas::Vertical::Middle, true};
  struct Case {
    int alignment;
    float expectLeft, expectRight;  // < 0: not checked
  };
  // Widths, like ascent and line height, are for a font size of 1, so they are multiplied by the
  // size in use.
  float width = font_->Width(U"HARBOUR") * 50;
  for (Case c : {Case{0, 0, -1}, Case{1, 500 - width / 2, 500 + width / 2}, Case{2, -1, 1000}}) {
    box.alignment = c.alignment;
    auto quads = font_->Layout("HARBOUR", 50, box);
    ASSERT_EQ(quads.size(), 7u);
    auto [lo, hi] = Extent(quads);
    // Glyph quads carry a few texels of distance-field margin around the ink.
    if (c.expectLeft >= 0) {
      EXPECT_NEAR(lo.x, c.expectLeft, 8) << "alignment " << c.alignment;
    }
    if (c.expectRight >= 0) {
      EXPECT_NEAR(hi.x, c.expectRight, 8) << "alignment " << c.alignment;
    }
    EXPECT_NEAR((lo.y + hi.y) / 2, 100, 10) << "capitals sit about the box's middle";
  }
  box.vertical = FontAtlas::Vertical::Top;
  auto [lo, hi] = Extent(font_->Layout("HARBOUR", 50, box));
  // The baseline lies ascent * 50 below the top, and capitals are taken to rise 0.73 * 50 = 36.5
  // from it. An ascent of 0.9 would put their tops at 200 - 8.5 = 191.5.
  EXPECT_NEAR(hi.y, 200 - (font_->ascent() - 0.73f) * 50, 10) << "hung from the top";
}

TEST_F(FontAtlasTest, BreaksAtNewlinesAndWrapsBetweenWords) {
  FontAtlas::Box wide{{0, 0}, {2000, 400}, 1, FontAtlas::Vertical::Middle, true};
  EXPECT_EQ(font_->Lines("one\ntwo\n\nthree", 40, wide), (std::vector<std::u32string>{U"one", U"two", U"", U"three"}));
  // Room for two words and a little slack, so five words break into two, two and one.
  float wordWidth = font_->Width(U"cargo cargo") * 40;
  FontAtlas::Box narrow{{0, 0}, {wordWidth + 5, 400}, 1, FontAtlas::Vertical::Middle, true};
  EXPECT_EQ(font_->Lines("cargo cargo cargo cargo cargo", 40, narrow),
            (std::vector<std::u32string>{U"cargo cargo", U"cargo cargo", U"cargo"}));
  // A word wider than the box keeps a line of its own rather than being cut.
  FontAtlas::Box tiny{{0, 0}, {10, 400}, 1, FontAtlas::Vertical::Middle, true};
  EXPECT_EQ(font_->Lines("ab lighthouse", 40, tiny), (std::vector<std::u32string>{U"ab", U"lighthouse"}));
  narrow.wrap = false;
  EXPECT_EQ(font_->Lines("cargo cargo cargo", 40, narrow).size(), 1u);

  // Lines stack downward one line height apart; spaces make no quads.
  auto two = font_->Layout("A\nA", 40, wide);
  ASSERT_EQ(two.size(), 2u);
  // With y up, the first line has the larger y, so the difference is positive.
  EXPECT_NEAR(two[0].lo.y - two[1].lo.y, font_->lineHeight() * 40, 1e-3f);
  EXPECT_EQ(font_->Layout("a b", 40, wide).size(), 2u);
  EXPECT_TRUE(font_->Layout("", 40, wide).empty());
  EXPECT_TRUE(font_->Layout("abc", 0, wide).empty());
}

// Once baked the atlas keeps only the part of the font kerning reads: every pair of the
// interface's characters is as far apart as the whole font puts it.
TEST_F(FontAtlasTest, KernsEveryPairAsTheWholeFontDoes) {
  std::ifstream in(FontAtlas::kDefaultFont, std::ios::binary);
  std::vector<unsigned char> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  stbtt_fontinfo whole;
  ASSERT_TRUE(stbtt_InitFont(&whole, file.data(), stbtt_GetFontOffsetForIndex(file.data(), 0)));
  const float emScale = stbtt_ScaleForMappingEmToPixels(&whole, 48) / 48;
  int kerned = 0;
  for (char32_t a : UiCharacters())
    for (char32_t b : UiCharacters()) {
      const int kern = stbtt_GetCodepointKernAdvance(&whole, int(a), int(b));
      kerned += kern != 0;
      float w = 0;
      w += font_->Advance(a);
      w += float(kern) * emScale;
      w += font_->Advance(b);
      ASSERT_EQ(font_->Width(std::u32string{a, b}), w) << int(a) << " " << int(b);
    }
  EXPECT_GT(kerned, 100) << "the font kerns";
}

TEST_F(FontAtlasTest, UnknownCharactersDrawAsQuestionMarks) {
  FontAtlas::Box box{{0, 0}, {500, 100}, 0, FontAtlas::Vertical::Middle, true};
  // One code point of four bytes, so it must give one quad and not four.
  auto unknown = font_->Layout("\U0001F6A2", 40, box);
  auto question = font_->Layout("?", 40, box);
  ASSERT_EQ(unknown.size(), 1u);
  ASSERT_EQ(question.size(), 1u);
  // Equal corners in the atlas mean that both quads draw the same baked glyph.
  EXPECT_EQ(unknown[0].uvLo, question[0].uvLo);
}

// A bake kept in a cache file is read back as it was baked; a file cut short, damaged, of
// another bake size or another format is baked again and rewritten, never trusted. A small
// bake size keeps the bakes cheap.
TEST(FontAtlasCache, ReadsItsOwnBakeBackAndRebakesAnythingElse) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::path(::testing::TempDir()) / ("font-cache-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  const fs::path file = dir / "atlas.bin";
  const float kSize = 12;
  std::string why;
  FontAtlas baked;
  if (!baked.Load(FontAtlas::kDefaultFont, why, kSize, file)) GTEST_SKIP() << why;
  EXPECT_FALSE(baked.fromCache());
  ASSERT_TRUE(fs::exists(file));
  const FontAtlas::Box box{{0, 0}, {200, 40}, 1, FontAtlas::Vertical::Middle, true};
  auto sameAsBaked = [&](const FontAtlas& f) {
    EXPECT_EQ(f.width(), baked.width());
    EXPECT_EQ(f.height(), baked.height());
    EXPECT_TRUE(f.pixels() == baked.pixels());
    auto a = f.Layout("Ahoy, \xC3\xA9t\xC3\xA9 \xE2\x98\x85?", 10, box),
         b = baked.Layout("Ahoy, \xC3\xA9t\xC3\xA9 \xE2\x98\x85?", 10, box);
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
      EXPECT_EQ(a[i].lo, b[i].lo);
      EXPECT_EQ(a[i].uvHi, b[i].uvHi);
    }
  };
  FontAtlas read;
  ASSERT_TRUE(read.Load(FontAtlas::kDefaultFont, why, kSize, file));
  EXPECT_TRUE(read.fromCache());
  sameAsBaked(read);

  std::string good;
  {
    std::ifstream in(file, std::ios::binary);
    good.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  struct Case {
    const char* name;
    std::string bytes;
  };
  std::string flipped = good, otherFormat = good;
  flipped[good.size() / 2] ^= 0x40;
  otherFormat[4] ^= 1;
  const std::vector<Case> cases = {
      {"empty", ""},
      {"cut short", good.substr(0, good.size() - 100)},
      {"one texel flipped", flipped},
      {"another format", otherFormat},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << c.bytes;
    FontAtlas f;
    ASSERT_TRUE(f.Load(FontAtlas::kDefaultFont, why, kSize, file));
    EXPECT_FALSE(f.fromCache());
    sameAsBaked(f);
    FontAtlas again;
    ASSERT_TRUE(again.Load(FontAtlas::kDefaultFont, why, kSize, file));
    EXPECT_TRUE(again.fromCache());
  }
  // A cache of another bake size is not this one's.
  FontAtlas bigger;
  ASSERT_TRUE(bigger.Load(FontAtlas::kDefaultFont, why, kSize + 2, file));
  EXPECT_FALSE(bigger.fromCache());
  fs::remove_all(dir);
}

}  // namespace
