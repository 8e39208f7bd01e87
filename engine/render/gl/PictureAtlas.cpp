/*
 * Gives pictures a place in a square atlas and works out its smaller mip levels on the CPU. Find
 * answers from the entries already made, else loads the picture and hands it to Add, which
 * reserves a place, queues a block of premultiplied pixels and records the result under the name.
 * Failures are recorded too, so a name that failed is not tried again. SmallerLevels uses none of
 * that state: it takes blocks from its caller and derives each level from the one before.
 */
#include "engine/render/gl/PictureAtlas.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/ui/Picture.h"

namespace engine {

std::optional<PictureAtlas::Entry> PictureAtlas::Find(const std::string& name) {
  if (auto it = entries_.find(name); it != entries_.end()) return it->second;
  const Picture* picture = Pictures::Get(assetsRoot_, name);
  if (!picture) return entries_[name] = std::nullopt;
  // Add reads the picture's pixels, so the release below has to wait until it returns.
  std::optional<Entry> entry = Add(name, *picture);
  Pictures::Release(assetsRoot_, name);  // its block holds the pixels now
  return entry;
}

// The name is not looked up first: adding it twice takes a second place, and the entry then points
// to the newer one.
std::optional<PictureAtlas::Entry> PictureAtlas::Add(const std::string& name, const Picture& picture) {
  // Shelf packing: left to right, a new shelf when a row is full.
  int w = picture.width + 2 * kMargin, h = picture.height + 2 * kMargin;
  // The margin counts on both sides: a picture 1000 wide takes 1008, so two fill 2016 of 2048 and
  // a third opens a new shelf.
  if (shelfX_ + w > kSize) {
    shelfY_ += shelfHeight_;
    shelfX_ = 0;
    shelfHeight_ = 0;
  }
  // The width needs its own test, since a new shelf does not help a picture wider than the atlas.
  if (w > kSize || shelfY_ + h > kSize) {
    LOG_WARN("render", "picture \"%s\" (%dx%d) no longer fits the %dx%d picture atlas; drawn as a plain panel",
             name.c_str(), picture.width, picture.height, kSize, kSize);
    return entries_[name] = std::nullopt;
  }
  Block& block = pending_.emplace_back();
  block.x = shelfX_;
  block.y = shelfY_;
  block.width = w;
  block.height = h;
  // Starting from zeros makes the margin transparent, as the loop writes only the picture's own
  // pixels.
  block.rgba.assign(size_t(w) * h * 4, 0);
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x) {
      const std::uint8_t* src = &picture.rgba[(size_t(y) * picture.width + x) * 4];
      std::uint8_t* dst = &block.rgba[(size_t(y + kMargin) * w + (x + kMargin)) * 4];
      int a = src[3];
      // Adding 127 rounds to the nearest value: 200 at alpha 128 becomes 25727 / 255 = 100, and
      // alpha 255 leaves the colour unchanged.
      for (int c = 0; c < 3; ++c) dst[c] = std::uint8_t((src[c] * a + 127) / 255);
      dst[3] = std::uint8_t(a);
    }
  int x0 = shelfX_ + kMargin, y0 = shelfY_ + kMargin;
  shelfX_ += w;
  shelfHeight_ = std::max(shelfHeight_, h);
  usedWidth_ = std::max(usedWidth_, shelfX_);
  Entry e;
  e.uvMin = Vec2(float(x0), float(y0)) / float(kSize);
  e.uvMax = Vec2(float(x0 + picture.width), float(y0 + picture.height)) / float(kSize);
  e.width = picture.width;
  e.height = picture.height;
  return entries_[name] = e;
}

std::vector<std::vector<PictureAtlas::Block>> PictureAtlas::SmallerLevels(const std::vector<Block>& blocks, int width,
                                                                          int height) {
  std::vector<std::vector<Block>> levels;
  int count = 0;
  for (int side = std::max(width, height); side > 1; side /= 2) ++count;
  levels.reserve(size_t(count));  // each level reads the one before it in place
  const std::vector<Block>* below = &blocks;
  for (int level = 1; level <= count; ++level) {
    const std::vector<Block>& from = *below;
    const int w = std::max(width >> level, 1), h = std::max(height >> level, 1);
    // Along a side already 1 long the texel below is taken alone.
    const int acrossStep = (width >> (level - 1)) > 1 ? 1 : 0, downStep = (height >> (level - 1)) > 1 ? 1 : 0;
    // The texel at (x, y), channel c, of the level below: from its own block when it lies
    // there (nearly always), else from any block holding it, else clear.
    auto texel = [&from](const Block& own, int x, int y, int c) -> int {
      auto inside = [x, y](const Block& b) { return x >= b.x && x < b.x + b.width && y >= b.y && y < b.y + b.height; };
      const Block* at = inside(own) ? &own : nullptr;
      for (size_t i = 0; !at && i < from.size(); ++i)
        if (inside(from[i])) at = &from[i];
      return at ? at->rgba[(size_t(y - at->y) * at->width + (x - at->x)) * 4 + c] : 0;
    };
    std::vector<Block>& out = levels.emplace_back();
    out.reserve(from.size());
    for (const Block& b : from) {
      Block& r = out.emplace_back();
      // The start rounds down and the end up, so no texel is missed: a block over 5 to 10 becomes
      // 2 to 5, which reads 4 to 11.
      r.x = acrossStep ? b.x / 2 : b.x;
      r.y = downStep ? b.y / 2 : b.y;
      r.width = std::min(acrossStep ? (b.x + b.width + 1) / 2 : b.x + b.width, w) - r.x;
      r.height = std::min(downStep ? (b.y + b.height + 1) / 2 : b.y + b.height, h) - r.y;
      r.rgba.resize(size_t(std::max(r.width, 0)) * std::max(r.height, 0) * 4);
      for (int y = 0; y < r.height; ++y)
        for (int x = 0; x < r.width; ++x) {
          int sx = (r.x + x) << acrossStep, sy = (r.y + y) << downStep;
          for (int c = 0; c < 4; ++c) {
            // Rounding in two steps matters: 0 and 1 over 0 and 0 give 1 and 0, then 1, where one
            // plain average would give 0.
            int top = (texel(b, sx, sy, c) + texel(b, sx + acrossStep, sy, c) + 1) >> 1;
            int bottom = (texel(b, sx, sy + downStep, c) + texel(b, sx + acrossStep, sy + downStep, c) + 1) >> 1;
            r.rgba[(size_t(y) * r.width + x) * 4 + c] = std::uint8_t((top + bottom + 1) >> 1);
          }
        }
    }
    below = &out;
  }
  return levels;
}

}  // namespace engine
