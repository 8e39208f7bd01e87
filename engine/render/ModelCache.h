#pragma once
// Models by name, each read once per process: "props/Crate" is <assets>/models/props/Crate.glb.
// Parts are kept too, so every renderer drawing the same part shares one buffer and the
// renderer can draw them all in one instanced call. Models never change while the game
// runs; those nothing holds any more are let go when asked (Trim, at a scene change) and
// read again when next asked for.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Model.h"

namespace engine {

class ModelCache {
 public:
  static ModelCache& Get();

  // Model names are plain relative paths of letters, digits, '_', '-' and '/'; anything
  // else (an absolute path, "..", a dot) never reaches the file system. Throws ModelError.
  static void CheckName(std::string_view name);
  static std::filesystem::path PathOf(const std::filesystem::path& assetsRoot, std::string_view name);

  std::shared_ptr<const Model> Load(const std::filesystem::path& assetsRoot, std::string_view name);
  // Reads a model ahead of its Load, from any thread, several side by side; one being or
  // already read is left alone, and one that does not read is left for Load to report.
  void Preread(const std::filesystem::path& assetsRoot, std::string_view name);
  std::shared_ptr<const ModelPart> Part(const std::filesystem::path& assetsRoot, std::string_view name,
                                        std::string_view node, const std::vector<std::string>& leaveOut);

  // What Trim let go, for the renderer to free its copies: part ids and picture ids.
  struct Trimmed {
    std::vector<std::uint32_t> parts, pictures;
  };
  // Lets go of the parts held by nothing but the cache, then of the models held by nothing
  // else and with no part left (a part points into its model).
  Trimmed Trim();

  // Lets go of every model's vertices, once the renderer has uploaded the parts a scene
  // shows (the GL's copy is then the only one its frames need); a part made or uploaded
  // later reads its model's back from the file. True when some model let its vertices go.
  bool ReleaseVertices();

 private:
  std::mutex lock_;  // guards models_ and reading_, for Preread
  std::map<std::string, std::shared_ptr<const Model>, std::less<>> models_;
  std::set<std::string, std::less<>> reading_;
  struct CachedPart {
    std::shared_ptr<const ModelPart> part;
    std::string model;  // the key of its model in models_
  };
  std::map<std::string, CachedPart, std::less<>> parts_;
  std::map<const Model*, std::vector<std::uint64_t>> fingerprints_;  // per mesh, for twin parts
};

}  // namespace engine
