#pragma once
// Resources (sound clips, prefabs) are loaded by name from the assets' resources folder:
// "Fire1" is resources/Fire1.json, "BUTTON" is resources/BUTTON.wav. A name is confined to
// that folder: letters, digits, '_', '-', ' ' and '.', with '/' only between folder names,
// never empty, absolute, or with a "." or ".." part. Names in scene data are checked when
// the scene loads (register such fields with TypeBuilder::Resource); loaders check again.
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

constexpr size_t kMaxResourceNameLength = 128;

bool IsResourceName(std::string_view name);
// The reason `name` is refused, for messages.
std::string ResourceNameProblem(std::string_view name);

// What a resource field names: its file is resources/<name><suffix>.
struct ResourceKind {
  std::string_view what;    // "sound clip"
  std::string_view suffix;  // ".wav"
};
inline constexpr ResourceKind kSoundClip{"sound clip", ".wav"};
inline constexpr ResourceKind kPrefabResource{"prefab", ".json"};

// Why a resource of that kind cannot be had from the assets (a bad name, no such file), or
// empty when it is there.
std::string MissingResource(const std::filesystem::path& assetsRoot, std::string_view name, const ResourceKind& kind);

}  // namespace engine
