#include "engine/render/ModelCache.h"

#include <algorithm>
#include <cctype>

namespace engine {

ModelCache& ModelCache::Get() {
  static ModelCache cache;
  return cache;
}

void ModelCache::CheckName(std::string_view name) {
  bool ok = !name.empty() && name.size() <= 200 && name.front() != '/' && name.back() != '/';
  for (char c : name) ok = ok && (std::isalnum((unsigned char)c) || c == '_' || c == '-' || c == '/');
  if (ok && name.find("//") != std::string_view::npos) ok = false;
  if (!ok)
    throw ModelError("\"" + std::string(name) +
                     "\" is not a model name (letters, digits, '_', '-' and '/', e.g. \"props/Crate\")");
}

std::filesystem::path ModelCache::PathOf(const std::filesystem::path& assetsRoot, std::string_view name) {
  return assetsRoot / "models" / (std::string(name) + ".glb");
}

std::shared_ptr<const Model> ModelCache::Load(const std::filesystem::path& assetsRoot, std::string_view name) {
  CheckName(name);
  std::filesystem::path file = PathOf(assetsRoot, name);
  std::string key = file.lexically_normal().string();
  if (auto it = models_.find(key); it != models_.end()) return it->second;
  auto model = std::make_shared<Model>(LoadModelFile(file));
  model->name = std::string(name);
  return models_[key] = std::move(model);
}

std::shared_ptr<const ModelPart> ModelCache::Part(const std::filesystem::path& assetsRoot, std::string_view name,
                                                  std::string_view node, const std::vector<std::string>& leaveOut) {
  std::shared_ptr<const Model> model = Load(assetsRoot, name);
  // A childless node with nothing left out is just its mesh: nodes sharing one mesh (a
  // pair of legs, four wheels) share one part and draw together.
  std::string key = PathOf(assetsRoot, name).lexically_normal().string() + "#";
  int at = node.empty() ? -1 : model->FindNode(node);
  if (at >= 0 && leaveOut.empty() && model->nodes[size_t(at)].children.empty() && model->nodes[size_t(at)].mesh >= 0) {
    Mat4 placed = model->NodeToModel(at);
    bool shared = true;
    // Only when the node is not turned or sized differently from its twins.
    for (int c = 0; c < 3; ++c)
      for (int r = 0; r < 3; ++r) shared = shared && std::abs(placed[c][r] - (c == r ? 1.0f : 0.0f)) < 1e-5f;
    key += shared ? "mesh" + std::to_string(model->nodes[size_t(at)].mesh) : std::string(node);
  } else {
    key += std::string(node);
    std::vector<std::string> sorted = leaveOut;
    std::sort(sorted.begin(), sorted.end());
    for (const std::string& n : sorted) key += "-" + n;
  }
  if (auto it = parts_.find(key); it != parts_.end()) return it->second;
  return parts_[key] = model->BuildPart(node, leaveOut);
}

}  // namespace engine
