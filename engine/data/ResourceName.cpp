/*
 * Checks resource names as plain text, then looks for the file they stand for. IsResourceName
 * decides, and the other two functions turn a refusal or an absent file into message text.
 */
#include "engine/data/ResourceName.h"

namespace engine {

bool IsResourceName(std::string_view name) {
  if (name.empty() || name.size() > kMaxResourceNameLength) return false;
  size_t start = 0;
  // Uses <= so that a trailing slash is caught: for "a/", start reaches 2, the size, and the last
  // part is empty.
  while (start <= name.size()) {
    size_t end = name.find('/', start);
    if (end == std::string_view::npos) end = name.size();
    std::string_view part = name.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
    for (char c : part) {
      bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
                   c == '.' || c == ' ';
      if (!plain) return false;
    }
    start = end + 1;
  }
  return true;
}

std::string ResourceNameProblem(std::string_view name) {
  return "\"" + std::string(name) +
         "\" is not a resource name (letters, digits, '_', '-', '.', ' ' and folders under resources/, no \"..\")";
}

std::string MissingResource(const std::filesystem::path& assetsRoot, std::string_view name, const ResourceKind& kind) {
  // Checked before a path is built, so the lookup stays under resources/.
  if (!IsResourceName(name)) return ResourceNameProblem(name);
  std::string file = "resources/" + std::string(name) + std::string(kind.suffix);
  // With an error code, a failed file query counts as absent instead of throwing.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(assetsRoot / file, ec))
    return "no " + std::string(kind.what) + " \"" + std::string(name) + "\" (looked for " + file + ")";
  return {};
}

}  // namespace engine
