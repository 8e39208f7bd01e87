#include "engine/render/ModelCache.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <functional>

#include "engine/core/Log.h"

namespace engine {

namespace {

// A mesh's content as a number: files often hold the same mesh twice (an exporter that
// applies each object's bevel writes each twin out on its own).
std::uint64_t Fingerprint(const ModelMesh& mesh) {
  std::uint64_t h = 1469598103934665603ull;
  auto mix = [&h](const void* data, size_t bytes) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < bytes; ++i) h = (h ^ p[i]) * 1099511628211ull;
  };
  for (const ModelPrimitive& p : mesh.primitives) {
    mix(&p.material, sizeof p.material);
    mix(p.vertices.data(), p.vertices.size() * sizeof(ModelPoint));
    mix(p.colors.data(), p.colors.size() * sizeof(Color));
    mix(p.indices.data(), p.indices.bytes());
  }
  return h;
}

// What a node and everything below it look like, as text: its own turn and size in the
// model, then each mesh below it (by content) with its placement relative to the node.
std::string Look(const Model& model, int top, const std::vector<std::uint64_t>& meshes) {
  char buffer[32];
  std::string out = "look";
  auto add = [&](const Mat4& m, int columns) {
    for (int c = 0; c < columns; ++c)
      for (int r = 0; r < 3; ++r) {
        std::snprintf(buffer, sizeof buffer, ",%.4g", double(m[c][r]));
        out += buffer;
      }
  };
  add(model.NodeToModel(top), 3);
  std::function<void(int, const Mat4&)> walk = [&](int n, const Mat4& below) {
    const ModelNode& node = model.nodes[size_t(n)];
    if (node.mesh >= 0) {
      out += "|m" + std::to_string(meshes[size_t(node.mesh)]);
      add(below, 4);
    }
    for (int c : node.children) walk(c, below * model.nodes[size_t(c)].local);
  };
  walk(top, Mat4(1));
  return out;
}

}  // namespace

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
  {
    std::lock_guard<std::mutex> guard(lock_);
    if (auto it = models_.find(key); it != models_.end()) return it->second;
  }
  auto model = std::make_shared<Model>(LoadModelFile(file));
  model->name = std::string(name);
  std::lock_guard<std::mutex> guard(lock_);
  return models_[key] = std::move(model);
}

void ModelCache::Preread(const std::filesystem::path& assetsRoot, std::string_view name) {
  std::string key;
  std::filesystem::path file;
  try {
    CheckName(name);
    file = PathOf(assetsRoot, name);
    key = file.lexically_normal().string();
    std::lock_guard<std::mutex> guard(lock_);
    if (models_.count(key) || !reading_.insert(key).second) return;
  } catch (...) {
    return;
  }
  std::shared_ptr<Model> model;
  try {
    model = std::make_shared<Model>(LoadModelFile(file));
    model->name = std::string(name);
  } catch (...) {
    model.reset();  // Load reads it again and says what is wrong
  }
  std::lock_guard<std::mutex> guard(lock_);
  reading_.erase(key);
  if (model) models_.emplace(key, std::move(model));
}

std::shared_ptr<const ModelPart> ModelCache::Part(const std::filesystem::path& assetsRoot, std::string_view name,
                                                  std::string_view node, const std::vector<std::string>& leaveOut) {
  std::shared_ptr<const Model> model = Load(assetsRoot, name);
  // Nodes that look the same (a pair of legs, four wheels: the same meshes, placed the same
  // below them, turned the same way in the model) share one part and draw together.
  std::string modelKey = PathOf(assetsRoot, name).lexically_normal().string();
  std::string key = modelKey + "#";
  int at = node.empty() ? -1 : model->FindNode(node);
  if (at >= 0 && leaveOut.empty()) {
    std::vector<std::uint64_t>& prints = fingerprints_[model.get()];
    if (prints.empty()) {
      model->KeepVertices();
      for (const ModelMesh& m : model->meshes) prints.push_back(Fingerprint(m));
    }
    key += Look(*model, at, prints);
  } else {
    key += std::string(node);
    std::vector<std::string> sorted = leaveOut;
    std::sort(sorted.begin(), sorted.end());
    for (const std::string& n : sorted) key += "-" + n;
  }
  if (auto it = parts_.find(key); it != parts_.end()) return it->second.part;
  // Built before it is filed: a node the model lacks throws and leaves no empty entry.
  std::shared_ptr<const ModelPart> part = model->BuildPart(node, leaveOut);
  parts_[key] = {part, std::move(modelKey)};
  return part;
}

bool ModelCache::ReleaseVertices() {
  std::lock_guard<std::mutex> guard(lock_);
  int released = 0;
  for (const auto& [key, model] : models_) released += model->ReleaseVertices();
  if (released) LOG_DEBUG("render", "%d models let their vertices go", released);
  return released > 0;
}

ModelCache::Trimmed ModelCache::Trim() {
  Trimmed out;
  std::lock_guard<std::mutex> guard(lock_);
  std::set<std::string_view> partsKept;  // models some part still points into
  for (auto it = parts_.begin(); it != parts_.end();) {
    if (it->second.part.use_count() > 1) {
      partsKept.insert(it->second.model);
      ++it;
    } else {
      out.parts.push_back(it->second.part->id);
      it = parts_.erase(it);
    }
  }
  for (auto it = models_.begin(); it != models_.end();) {
    if (it->second.use_count() > 1 || partsKept.count(it->first)) {
      ++it;
      continue;
    }
    for (const ModelPicture& p : it->second->pictures) out.pictures.push_back(p.id);
    fingerprints_.erase(it->second.get());
    it = models_.erase(it);
  }
  return out;
}

}  // namespace engine
