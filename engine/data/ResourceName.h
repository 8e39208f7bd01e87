#pragma once
// Resources (sound clips, prefabs) are loaded by name from the assets' resources folder:
// "Fire1" is resources/Fire1.json, "BUTTON" is resources/BUTTON.wav. A name is confined to
// that folder: letters, digits, '_', '-', ' ' and '.', with '/' only between folder names,
// never empty, absolute, or with a "." or ".." part. Names in scene data are checked when
// the scene loads (register such fields with TypeBuilder::Resource); loaders check again.
#include <string>
#include <string_view>

namespace engine {

constexpr size_t kMaxResourceNameLength = 128;

bool IsResourceName(std::string_view name);
// The reason `name` is refused, for messages.
std::string ResourceNameProblem(std::string_view name);

}  // namespace engine
