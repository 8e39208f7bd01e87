#pragma once
// Pictures for the user interface, named by an Image's sprite: PNG resources,
// assets/resources/<Name>.png, or pictures drawn from a vector description,
// assets/resources/<Name>.shape.json (engine/ui/DrawnPicture.h). Two sprite names are the
// renderer's own panel shapes instead (see IsShapeSprite). Pictures are made on first use and
// kept until the renderer's atlas has its own copy (Release); that is plain CPU work, so the
// same with or without a window.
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
  // The picture, or null when there is no such file or it cannot be read.
  static const Picture* Get(const std::filesystem::path& assetsRoot, std::string_view name);
  // Whether a resource file is there (without decoding or drawing it).
  static bool Exists(const std::filesystem::path& assetsRoot, std::string_view name);
  // What is wrong with the named picture (no file, a description that does not read), or
  // empty when it is good. A description is drawn to find out, and kept.
  static std::string Problem(const std::filesystem::path& assetsRoot, std::string_view name);
  static std::filesystem::path PathOf(const std::filesystem::path& assetsRoot, std::string_view name);
  static std::filesystem::path DrawnPathOf(const std::filesystem::path& assetsRoot, std::string_view name);
  // Picture names are plain file names: letters, digits, '_' and '-'.
  static bool IsPlainName(std::string_view name);
  // Forgets every decoded picture (tools that rewrite them).
  static void Clear();
  // Lets one picture's pixels go once they are copied elsewhere: a later Get makes it again.
  // What Problem found out about it stays.
  static void Release(const std::filesystem::path& assetsRoot, std::string_view name);
  // Lets every picture made so far go, as Release does: those a scene shows are in the
  // atlas by then, and one drawn only to check it (a panel still hidden) is made again when
  // it is first shown.
  static void ReleaseAll();
};

// Sprite names the renderer draws as panel shapes rather than pictures, compared without
// regard to case: "circle" (round, or a pill) and "square" (sharp corners).
bool IsShapeSprite(std::string_view sprite);
// ASCII letters compared without regard to case.
bool SameLetters(std::string_view a, std::string_view b);

}  // namespace engine
