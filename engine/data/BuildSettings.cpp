#include "engine/data/BuildSettings.h"

#include <fstream>
#include <sstream>

#include "engine/data/Codec.h"
#include "engine/scene/Layers.h"

namespace engine {

BuildSettings BuildSettings::Load(const std::filesystem::path& assetsRoot) {
  std::filesystem::path file = assetsRoot / "build.json";
  std::ifstream in(file, std::ios::binary);
  if (!in) throw DataError(file.string() + ": cannot be read (is --assets right?)");
  std::stringstream ss;
  ss << in.rdbuf();
  json doc;
  try {
    doc = json::parse(ss.str());
  } catch (const json::parse_error& e) {
    throw DataError(file.string() + ": malformed JSON: " + e.what());
  }
  BuildSettings b;
  if (!doc.is_object() || !doc.contains("scenes") || !doc["scenes"].is_array() || doc["scenes"].empty())
    throw DataError(file.string() + ": field \"scenes\": expected a list of scene names, the first starts the game");
  for (const auto& s : doc["scenes"]) {
    if (!s.is_string()) throw DataError(file.string() + ": field \"scenes\": every item must be a scene name");
    b.scenes.push_back(s.get<std::string>());
  }
  layers::ResetNames();
  if (doc.contains("layers")) {
    if (!doc["layers"].is_object())
      throw DataError(file.string() + ": field \"layers\": expected {\"number\": \"name\"}");
    for (auto& [key, value] : doc["layers"].items()) {
      int n = -1;
      try {
        n = std::stoi(key);
      } catch (...) {
      }
      if (n < 0 || n > 31 || !value.is_string())
        throw DataError(file.string() + ": field \"layers\": \"" + key + "\" must be a layer number 0-31 with a name");
      layers::SetName(n, value.get<std::string>());
    }
  }
  return b;
}

}  // namespace engine
