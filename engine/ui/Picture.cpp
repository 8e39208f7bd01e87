#include "engine/ui/Picture.h"

#include <cctype>
#include <map>
#include <memory>
#include <mutex>

#include <stb_image.h>

#include "engine/core/FileRead.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// Far above any interface picture; the GL texture limit of small phones is 4096 or more.
constexpr int kMaxSide = 8192;

struct Cache {
  std::mutex lock;
  std::map<std::string, std::unique_ptr<Picture>> byPath;  // null: tried and failed
};

Cache& TheCache() {
  static Cache cache;
  return cache;
}

}  // namespace

bool Pictures::IsPlainName(std::string_view name) {
  if (name.empty() || name.size() > 64) return false;
  for (char c : name)
    if (!std::isalnum((unsigned char)c) && c != '_' && c != '-') return false;
  return true;
}

std::filesystem::path Pictures::PathOf(const std::filesystem::path& assetsRoot, std::string_view name) {
  return assetsRoot / "resources" / (std::string(name) + ".png");
}

bool Pictures::Exists(const std::filesystem::path& assetsRoot, std::string_view name) {
  std::error_code ec;
  return IsPlainName(name) && std::filesystem::is_regular_file(PathOf(assetsRoot, name), ec);
}

const Picture* Pictures::Get(const std::filesystem::path& assetsRoot, std::string_view name) {
  if (!IsPlainName(name)) return nullptr;
  std::string path = PathOf(assetsRoot, name).string();
  Cache& cache = TheCache();
  std::lock_guard<std::mutex> guard(cache.lock);
  if (auto it = cache.byPath.find(path); it != cache.byPath.end()) return it->second.get();
  std::unique_ptr<Picture> picture;
  int w = 0, h = 0, channels = 0;
  // Only a plain file of sane size, and only a picture of sane dimensions: a damaged header
  // claiming 50000 x 50000 pixels must not ask for ten gigabytes.
  std::string bytes, why;
  if (!ReadRegularFile(path, bytes, why)) {
    LOG_WARN("ui", "picture \"%s\" cannot be read from %s: %s", std::string(name).c_str(), path.c_str(), why.c_str());
  } else if (auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
             !stbi_info_from_memory(data, int(bytes.size()), &w, &h, &channels) || w > kMaxSide || h > kMaxSide) {
    LOG_WARN("ui", "picture \"%s\" in %s is no PNG of at most %d x %d pixels", std::string(name).c_str(), path.c_str(),
             kMaxSide, kMaxSide);
  } else if (stbi_uc* pixels = stbi_load_from_memory(data, int(bytes.size()), &w, &h, &channels, 4)) {
    picture = std::make_unique<Picture>();
    picture->width = w;
    picture->height = h;
    picture->rgba.assign(pixels, pixels + size_t(w) * size_t(h) * 4);
    stbi_image_free(pixels);
  } else {
    LOG_WARN("ui", "picture \"%s\" cannot be read from %s: %s", std::string(name).c_str(), path.c_str(),
             stbi_failure_reason());
  }
  const Picture* out = picture.get();
  cache.byPath[path] = std::move(picture);
  return out;
}

void Pictures::Clear() {
  Cache& cache = TheCache();
  std::lock_guard<std::mutex> guard(cache.lock);
  cache.byPath.clear();
}

bool IsShapeSprite(std::string_view sprite) {
  std::string lower(sprite);
  for (char& c : lower) c = char(std::tolower((unsigned char)c));
  return lower == "circle" || lower == "knob" || lower == "square" || lower == "wheel";
}

}  // namespace engine
