#pragma once
// The user interface's pictures packed into one texture, so the whole interface stays one
// draw call. Pictures are added the first time an image shows them and stay until the atlas
// is started afresh (the renderer does so when the scene changes). Pixels are kept premultiplied, so filtering never
// darkens transparent edges; each picture sits in a transparent margin so smaller mip levels do not bleed into its
// neighbours. Pure CPU work: each picture added waits as a block of its own (with its margin)
// until the renderer copies it into the texture, so no full-size copy of the atlas is kept.
// Places and texture coordinates are in a kSize x kSize square; the renderer's texture
// covers only the corner that holds pictures (see extent) and grows with it.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct Picture;

class PictureAtlas {
 public:
  static constexpr int kSize = 2048;
  static constexpr int kMargin = 4;

  explicit PictureAtlas(std::filesystem::path assetsRoot) : assetsRoot_(std::move(assetsRoot)) {}

  struct Entry {
    Vec2 uvMin{0}, uvMax{0};  // texture coordinates of the picture's top-left and bottom-right
    int width = 0, height = 0;
  };
  // The picture's place, loading and packing it on first use; nullopt when it cannot be read
  // or no longer fits (a warning, once).
  std::optional<Entry> Find(const std::string& name);
  // Packs a picture under a name (tests, and Find).
  std::optional<Entry> Add(const std::string& name, const Picture& picture);

  // A picture with its margin, premultiplied RGBA rows, at (x, y) in the atlas's pixels.
  struct Block {
    int x = 0, y = 0, width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
  };
  // The smaller levels of blocks laid into a width x height texture (powers of two) that is
  // clear everywhere else: for each level from 1 on, down to 1 x 1, rectangles at that
  // level's scale that together hold every texel the blocks reach; the level is clear outside
  // them, and where rectangles overlap they agree. Each texel averages the 2 x 2 below it
  // (just the texel below along a side already 1 long) as GL's own mipmap generation does on
  // Mesa, the pairs across first, then those two, each rounded half up; so the levels come
  // out as glGenerateMipmap makes them, without the driver building a blitting program first.
  static std::vector<std::vector<Block>> SmallerLevels(const std::vector<Block>& blocks, int width, int height);

  bool dirty() const { return !pending_.empty(); }
  // The blocks added since the last call, for the renderer to copy into its texture.
  std::vector<Block> TakePending() { return std::move(pending_); }
  const std::vector<Block>& pending() const { return pending_; }
  size_t pictureCount() const { return entries_.size(); }
  // The width and height of the top-left corner that holds every picture packed so far.
  int usedWidth() const { return usedWidth_; }
  int usedHeight() const { return shelfY_ + shelfHeight_; }

 private:
  std::filesystem::path assetsRoot_;
  std::unordered_map<std::string, std::optional<Entry>> entries_;
  std::vector<Block> pending_;
  int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0, usedWidth_ = 0;
};

}  // namespace engine
