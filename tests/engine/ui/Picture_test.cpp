// Pictures for the interface: decoded from the assets, checked when a scene names one, and
// packed into the renderer's atlas with their place and shape kept.
#include "engine/ui/Picture.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <utility>
#include <vector>

#include "engine/data/SceneFile.h"
#include "engine/render/gl/PictureAtlas.h"
#include "engine/render/gl/UiGeometry.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace {

// Follows a picture from a PNG in the assets to the quad that shows it. Pictures::Get decodes by
// plain name and keeps the result, scene loading refuses a sprite name that has no picture,
// PictureAtlas packs pictures into one texture, and UiGeometry turns Image components into
// vertices that point into that atlas. The tests share this read-only assets folder; the one that
// needs odd files builds its own temporary folder.
const std::filesystem::path kAssets = std::filesystem::path(HARBOUR_TEST_DATA) / "assets";

TEST(Pictures, DecodesAPngResourceOnceAndRefusesNamesThatAreNotPlain) {
  const Picture* badge = Pictures::Get(kAssets, "Badge");
  ASSERT_NE(badge, nullptr);
  EXPECT_EQ(badge->width, 4);
  EXPECT_EQ(badge->height, 2);
  EXPECT_EQ(badge->rgba[0], 255);  // top-left is red
  // The alpha byte of the fourth pixel in the top row: pixel 3, four bytes each, offset 3.
  EXPECT_EQ(badge->rgba[3 * 4 + 3], 128);
  EXPECT_EQ(Pictures::Get(kAssets, "Badge"), badge) << "kept, not decoded again";
  EXPECT_EQ(Pictures::Get(kAssets, "Missing"), nullptr);
  for (const char* bad : {"../scenes/One", "a/b", "", "Badge.png"}) {
    EXPECT_FALSE(Pictures::IsPlainName(bad)) << bad;
    EXPECT_FALSE(Pictures::Exists(kAssets, bad)) << bad;
  }
}

// A FIFO where a picture should be must not block the game, nor a header claiming a picture
// of hundreds of millions of pixels ask for the memory.
TEST(Pictures, AFifoOrAGiantHeaderIsNoPicture) {
  namespace fs = std::filesystem;
  // The process id keeps test runs going on at the same time out of each other's folder.
  const fs::path root = fs::temp_directory_path() / ("harbour-pictures-" + std::to_string(::getpid()));
  fs::create_directories(root / "resources");
  // Opening a FIFO for reading normally waits for a writer, and none comes here, so a plain open
  // would hang the test.
  ASSERT_EQ(::mkfifo((root / "resources" / "Pipe.png").c_str(), 0600), 0);
  // Signature and an IHDR of 20000 x 20000 RGBA, no pixel data.
  const unsigned char giant[] = {0x89, 'P', 'N', 'G',  '\r', '\n', 0x1a, '\n', 0,    0,   0,   13,   'I',  'H',  'D',
                                 'R',  0,   0,   0x4e, 0x20, 0,    0,    0x4e, 0x20, 8,   6,   0,    0,    0,    0,
                                 0,    0,   0,   0,    0,    0,    0,    'I',  'E',  'N', 'D', 0xae, 0x42, 0x60, 0x82};
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before Get reads it.
  std::ofstream(root / "resources" / "Giant.png", std::ios::binary)
      .write(reinterpret_cast<const char*>(giant), sizeof giant);
  EXPECT_EQ(Pictures::Get(root, "Pipe"), nullptr);
  // 20000 x 20000 pixels of four bytes would need 1.6 GB, so the size has to be judged from the
  // header before any buffer is made.
  EXPECT_EQ(Pictures::Get(root, "Giant"), nullptr);
  fs::remove_all(root);
}

TEST(Pictures, ASceneNamingAMissingPictureStopsWithFileObjectAndField) {
  const char* text = R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Ok", "components": [{"type": "Image", "sprite": "Badge"}]},
      {"name": "Shape", "components": [{"type": "Image", "sprite": "Circle"}]},
      {"name": "Lock", "components": [{"type": "Image", "sprite": "Padlock"}]}]}]})";
  World world(kAssets);
  std::string message;
  try {
    world.StartScene(ParseSceneText(text, "menu.json", kAssets / "scenes"));
  } catch (const DataError& e) {
    message = e.what();
  }
  EXPECT_NE(message.find("menu.json: object \"Canvas/Lock\": field \"Image.sprite\": no picture \"Padlock\""),
            std::string::npos)
      << message;
  // The refused scene leaves no objects behind, not even those listed before the bad one.
  EXPECT_EQ(world.objectCount(), 0u);
}

// The atlas takes a picture's pixels and the cache lets its own go; asked again, the cache
// makes it again, and what the check found stays known until the cache is cleared.
TEST(PictureAtlas, TakesThePixelsAndTheCacheMakesThemAgainWhenAsked) {
  namespace fs = std::filesystem;
  const fs::path root = fs::temp_directory_path() / ("harbour-released-" + std::to_string(::getpid()));
  fs::create_directories(root / "resources");
  const fs::path description = root / "resources" / "Dot.shape.json";
  std::ofstream(description)
      << R"({"size": 16, "layers": [{"color": "#ffffff", "shapes": [{"circle": [0, 0, 0.9]}]}]})";
  EXPECT_EQ(Pictures::Problem(root, "Dot"), "");
  PictureAtlas atlas(root);
  ASSERT_TRUE(atlas.Find("Dot"));
  ASSERT_EQ(atlas.pending().size(), 1u);
  const Picture* again = Pictures::Get(root, "Dot");
  ASSERT_NE(again, nullptr) << "made again after the atlas took it";
  EXPECT_EQ(again->rgba.size(), 16u * 16u * 4u);
  const std::vector<std::uint8_t> pixels = again->rgba;
  Pictures::ReleaseAll();  // as the renderer does two frames into a scene
  again = Pictures::Get(root, "Dot");
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->rgba, pixels) << "drawn again the same";

  std::ofstream(description) << R"({"size": 16, "layers": [{"shapes": [{"star": [0, 0, 1]}]}]})";
  Pictures::Release(root, "Dot");
  EXPECT_EQ(Pictures::Problem(root, "Dot"), "") << "the verdict of the check stays";
  Pictures::Clear();
  EXPECT_NE(Pictures::Problem(root, "Dot").find("unknown shape"), std::string::npos);
  fs::remove_all(root);
}

TEST(PictureAtlas, PacksPremultipliedWithMarginsAndGivesUpWhenFull) {
  PictureAtlas atlas(kAssets);
  auto badge = atlas.Find("Badge");
  ASSERT_TRUE(badge);
  EXPECT_TRUE(atlas.dirty());
  const float texel = 1.0f / PictureAtlas::kSize;
  EXPECT_NEAR(badge->uvMin.x, PictureAtlas::kMargin * texel, 1e-7f);
  EXPECT_NEAR(badge->uvMax.x - badge->uvMin.x, 4 * texel, 1e-7f);
  EXPECT_NEAR(badge->uvMax.y - badge->uvMin.y, 2 * texel, 1e-7f);
  // It waits as a block of its own with its transparent margin; the half-transparent white
  // texel is stored premultiplied.
  ASSERT_EQ(atlas.pending().size(), 1u);
  const PictureAtlas::Block& block = atlas.pending()[0];
  EXPECT_EQ(block.x, 0);
  EXPECT_EQ(block.width, 4 + 2 * PictureAtlas::kMargin);
  EXPECT_EQ(block.height, 2 + 2 * PictureAtlas::kMargin);
  EXPECT_EQ(block.rgba[3], 0) << "the margin is transparent";
  size_t at = (size_t(PictureAtlas::kMargin) * block.width + PictureAtlas::kMargin + 3) * 4;
  EXPECT_EQ(block.rgba[at], 128);
  EXPECT_EQ(block.rgba[at + 3], 128);
  EXPECT_EQ(atlas.TakePending().size(), 1u);
  EXPECT_FALSE(atlas.dirty()) << "taken blocks are the renderer's";
  EXPECT_FALSE(atlas.Find("Missing"));

  Picture big;
  big.width = big.height = PictureAtlas::kSize / 2;
  big.rgba.assign(size_t(big.width) * big.height * 4, 255);
  EXPECT_TRUE(atlas.Add("Big1", big));
  EXPECT_FALSE(atlas.Add("Big2", big)) << "a second half-size picture no longer fits beside the margins";
  EXPECT_EQ(atlas.pictureCount(), 4u);
}

// The smaller levels of blocks in a clear texture, against the whole of each level worked out
// texel by texel: blocks side by side and one above another share texels from level 1 on, and
// in a texture longer than it is tall the last levels are averaged along its length only.
TEST(PictureAtlas, SmallerLevelsAreTheWholeLevelsOfTheBlocksInAClearTexture) {
  std::vector<PictureAtlas::Block> blocks;
  unsigned seed = 7;
  for (auto [x, y, w, h] : {std::array{0, 0, 13, 6}, {13, 0, 7, 9}, {20, 0, 1, 1}, {3, 9, 26, 5}}) {
    PictureAtlas::Block& b = blocks.emplace_back();
    b.x = x, b.y = y, b.width = w, b.height = h;
    for (int i = 0; i < w * h * 4; ++i) b.rgba.push_back(std::uint8_t((seed = seed * 1103515245u + 12345u) >> 16));
  }
  // The first texel's four below are 14, 33 (across) and 24, 105: (24 + 65 + 1) / 2.
  for (int c = 0; c < 4; ++c) {
    blocks[0].rgba[c] = 14, blocks[0].rgba[4 + c] = 33;
    blocks[0].rgba[13 * 4 + c] = 24, blocks[0].rgba[13 * 4 + 4 + c] = 105;
  }
  for (auto [width, height] : {std::pair{32, 32}, {64, 16}}) {
    SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
    std::vector<int> whole(width * height * 4, 0);
    for (const auto& b : blocks)
      for (int y = 0; y < b.height; ++y)
        for (int x = 0; x < b.width * 4; ++x) whole[((b.y + y) * width + b.x) * 4 + x] = b.rgba[(y * b.width) * 4 + x];
    auto levels = PictureAtlas::SmallerLevels(blocks, width, height);
    ASSERT_EQ(levels.size(), size_t(std::log2(std::max(width, height))));
    EXPECT_EQ(levels[0][0].rgba[0], 45);
    int w = width, h = height;
    for (size_t level = 0; level < levels.size(); ++level) {
      int nw = std::max(w / 2, 1), nh = std::max(h / 2, 1), across = w > 1, down = h > 1;
      std::vector<int> smaller(nw * nh * 4, 0);
      auto at = [&](int x, int y, int c) { return whole[(y * w + x) * 4 + c]; };
      for (int y = 0; y < nh; ++y)
        for (int x = 0; x < nw; ++x)
          for (int c = 0; c < 4; ++c) {
            int sx = x << across, sy = y << down;
            int top = (at(sx, sy, c) + at(sx + across, sy, c) + 1) >> 1;
            int bottom = (at(sx, sy + down, c) + at(sx + across, sy + down, c) + 1) >> 1;
            smaller[(y * nw + x) * 4 + c] = (top + bottom + 1) >> 1;
          }
      whole.swap(smaller);
      w = nw, h = nh;
      std::vector<bool> covered(w * h, false);
      for (const auto& r : levels[level]) {
        ASSERT_LE(r.x + r.width, w);
        ASSERT_LE(r.y + r.height, h);
        for (int y = 0; y < r.height; ++y)
          for (int x = 0; x < r.width; ++x) {
            for (int c = 0; c < 4; ++c)
              ASSERT_EQ(r.rgba[(y * r.width + x) * 4 + c], whole[((r.y + y) * w + r.x + x) * 4 + c])
                  << "level " << level + 1 << " at " << r.x + x << "," << r.y + y;
            covered[(r.y + y) * w + r.x + x] = true;
          }
      }
      for (int i = 0; i < w * h; ++i) {
        if (covered[i]) continue;
        for (int c = 0; c < 4; ++c) ASSERT_EQ(whole[i * 4 + c], 0) << "level " << level + 1 << ": a texel left out";
      }
    }
  }
}

TEST(PictureAtlas, ImagesDrawTheirPictureKeepingItsShapeAndTint) {
  World w(kAssets);
  w.screen = {1920, 1080};
  GameObject& canvas = w.CreateObject("Canvas");
  canvas.AddComponent<Canvas>();
  canvas.AddComponent<RectTransform>();
  GameObject& icon = w.CreateObject("Icon", &canvas);
  icon.AddComponent<RectTransform>()->sizeDelta = {400, 400};
  auto* image = icon.AddComponent<Image>();
  image->sprite = "Badge";
  image->preserveAspect = true;
  image->color = Color(1, 1, 1, 0.5f);
  PictureAtlas atlas(kAssets);
  UiGeometry g(nullptr, &atlas);
  g.AddWorld(w);
  ASSERT_EQ(g.quadCount(), 1u);
  const UiVertex& v = g.vertices()[0];
  // The shape kind travels in a float vertex field; adding 0.5 before the cut to int rounds it to
  // the nearest kind.
  EXPECT_EQ(UiShape(int(v.shape.x + 0.5f)), UiShape::Picture);
  EXPECT_NEAR(v.size.x, 400, 0.01f);
  // The scale is the smaller of 400 / 4 = 100 and 400 / 2 = 200, which gives 400 x 200.
  EXPECT_NEAR(v.size.y, 200, 0.01f) << "a 4 x 2 picture fitted into a square keeps its 2:1 shape";
  EXPECT_EQ(v.color.a, 0.5f);
  EXPECT_EQ(Vec2(v.atlas), atlas.Find("Badge")->uvMin);

  UiGeometry withoutAtlas(nullptr);
  withoutAtlas.AddWorld(w);
  // With no atlas to look in, the same image is still drawn, as a plain panel.
  EXPECT_EQ(UiShape(int(withoutAtlas.vertices()[0].shape.x + 0.5f)), UiShape::Panel);
}

}  // namespace
