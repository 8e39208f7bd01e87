#pragma once
// Pictures for the user interface: PNG resources, assets/resources/<Name>.png, named by an
// Image's sprite. A few sprite names are drawn shapes instead (see IsShapeSprite). Pictures
// are decoded on first use and kept for the life of the process; decoding is plain CPU
// work, so it is the same with or without a window.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // straight alpha, rows from the top
};

class Pictures {
 public:
  // The decoded picture, or null when there is no such file or it is not a PNG.
  static const Picture* Get(const std::filesystem::path& assetsRoot, std::string_view name);
  // Whether the resource file is there (without decoding it).
  static bool Exists(const std::filesystem::path& assetsRoot, std::string_view name);
  static std::filesystem::path PathOf(const std::filesystem::path& assetsRoot, std::string_view name);
  // Picture names are plain file names: letters, digits, '_' and '-'.
  static bool IsPlainName(std::string_view name);
  // Forgets every decoded picture (tools that rewrite them).
  static void Clear();
};

// Sprite names the renderer draws as shapes rather than pictures, compared without regard to
// case: "circle", "knob", "square", "wheel".
bool IsShapeSprite(std::string_view sprite);

}  // namespace engine
