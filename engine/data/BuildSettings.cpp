/*
 * Turns build.json into the list of scenes and the names of layers. Load reads the file and hands
 * the text to Parse, which does all the checking and reports problems as a DataError that starts
 * with the file's path. The scenes are returned in the result, while layer names go into the table
 * behind layers::SetName, shared beyond this result.
 */
#include "engine/data/BuildSettings.h"

#include <charconv>
#include <system_error>

#include "engine/core/FileRead.h"
#include "engine/data/Codec.h"
#include "engine/data/JsonText.h"
#include "engine/scene/Layers.h"

namespace engine {
namespace {

// A layer key is the layer's number written plainly: "8", not "8x", "08" or " 8".
std::optional<int> LayerNumber(const std::string& key) {
  // from_chars skips no blanks and stops at the first character that is no digit, so " 8" fails
  // and "8x" leaves end short. Writing the number back catches "08", which reads as 8.
  int n = -1;
  auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), n);
  if (ec != std::errc() || end != key.data() + key.size() || n < 0 || n > 31 || std::to_string(n) != key)
    return std::nullopt;
  return n;
}

// The name becomes part of a path under scenes/, so separators and ".." are refused to keep it
// inside that folder.
bool IsSceneName(const std::string& name) {
  return !name.empty() && name.find_first_of("/\\") == std::string::npos && name.find("..") == std::string::npos;
}

}  // namespace

BuildSettings BuildSettings::Load(const std::filesystem::path& assetsRoot) {
  std::filesystem::path file = assetsRoot / "build.json";
  const std::string where = file.string();
  std::string text, why;
  if (!ReadRegularFile(file, text, why)) throw DataError(where + ": cannot be read (" + why + "); is --assets right?");
  return Parse(text, assetsRoot);
}

BuildSettings BuildSettings::Parse(const std::string& text, const std::filesystem::path& assetsRoot) {
  const std::string where = (assetsRoot / "build.json").string();
  json doc = ParseJsonText(text, where);
  if (!doc.is_object()) throw DataError(where + ": expected an object with \"scenes\" and \"layers\"");
  // A misspelt key is an error instead of being silently ignored; "comment" is accepted and never
  // read.
  for (auto& [key, value] : doc.items())
    if (key != "scenes" && key != "layers" && key != "comment")
      throw DataError(where + ": unknown key \"" + key + "\" (expected \"scenes\" or \"layers\")");

  BuildSettings b;
  if (!doc.contains("scenes") || !doc["scenes"].is_array() || doc["scenes"].empty())
    throw DataError(where + ": field \"scenes\": expected a list of scene names, the first starts the game");
  for (const auto& s : doc["scenes"]) {
    if (!s.is_string() || !IsSceneName(s.get<std::string>()))
      throw DataError(where + ": field \"scenes\": " + JsonKind(s) + " is not a scene name");
    std::string name = s.get<std::string>();
    // With an error_code the check returns false instead of throwing, so a path that cannot be
    // examined ends in the same DataError.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(assetsRoot / "scenes" / (name + ".json"), ec))
      throw DataError(where + ": field \"scenes\": scene \"" + name + "\" has no file scenes/" + name + ".json");
    b.scenes.push_back(std::move(name));
  }

  // Runs even when there is no "layers" key, and only after the scenes have passed: a scene error
  // leaves the names as they were, while a bad layer entry throws with the earlier ones already
  // set.
  layers::ResetNames();
  if (doc.contains("layers")) {
    if (!doc["layers"].is_object()) throw DataError(where + ": field \"layers\": expected {\"number\": \"name\"}");
    for (auto& [key, value] : doc["layers"].items()) {
      std::optional<int> n = LayerNumber(key);
      if (!n || !value.is_string() || value.get<std::string>().empty())
        throw DataError(where + ": field \"layers\": \"" + key + "\" must be a layer number 0-31 with a name");
      layers::SetName(*n, value.get<std::string>());
    }
  }
  return b;
}

}  // namespace engine
