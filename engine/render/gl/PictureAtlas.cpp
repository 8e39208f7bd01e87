#include "engine/render/gl/PictureAtlas.h"

#include "engine/core/Log.h"
#include "engine/ui/Picture.h"

namespace engine {

std::optional<PictureAtlas::Entry> PictureAtlas::Find(const std::string& name) {
  if (auto it = entries_.find(name); it != entries_.end()) return it->second;
  const Picture* picture = Pictures::Get(assetsRoot_, name);
  if (!picture) return entries_[name] = std::nullopt;
  return Add(name, *picture);
}

std::optional<PictureAtlas::Entry> PictureAtlas::Add(const std::string& name, const Picture& picture) {
  // Shelf packing: left to right, a new shelf when a row is full.
  int w = picture.width + 2 * kMargin, h = picture.height + 2 * kMargin;
  if (shelfX_ + w > kSize) {
    shelfY_ += shelfHeight_;
    shelfX_ = 0;
    shelfHeight_ = 0;
  }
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
  block.rgba.assign(size_t(w) * h * 4, 0);
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x) {
      const std::uint8_t* src = &picture.rgba[(size_t(y) * picture.width + x) * 4];
      std::uint8_t* dst = &block.rgba[(size_t(y + kMargin) * w + (x + kMargin)) * 4];
      int a = src[3];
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

}  // namespace engine
