#pragma once
// assets/build.json: the scenes of the build (the first one starts the game) and the
// names of layers, e.g.
//   { "scenes": ["Startup", "MenuScene", "Loading"], "layers": {"8": "Ground"} }
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

struct BuildSettings {
  std::vector<std::string> scenes;
  // Reads the file and names the layers. Throws DataError.
  static BuildSettings Load(const std::filesystem::path& assetsRoot);
  // The same from text already read; scene names are checked against assetsRoot/scenes.
  static BuildSettings Parse(const std::string& text, const std::filesystem::path& assetsRoot);
};

}  // namespace engine
