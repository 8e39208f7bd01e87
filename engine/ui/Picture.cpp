/*
 * Finds interface pictures by name, loads them from a PNG or draws them from a shape description,
 * and keeps the results in one process-wide cache behind a mutex. Get does the loading and
 * remembers failures as well as pictures, so a bad file is read and logged once. Problem puts a
 * failure into words, and calls Get to try out a drawn picture. Release and ReleaseAll drop loaded
 * pictures but keep failures, while Clear forgets both. A pointer from Get is valid only until its
 * entry is dropped by one of these.
 */
#include "engine/ui/Picture.h"

#include <cctype>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <set>

#include <stb_image.h>

#include "engine/core/FileRead.h"
#include "engine/core/Log.h"
#include "engine/data/Codec.h"
#include "engine/ui/DrawnPicture.h"

namespace engine {
namespace {

// Far above any interface picture; the GL texture limit of small phones is 4096 or more.
constexpr int kMaxSide = 8192;

// byPath is keyed by the PNG path even for drawn pictures, so one name has one entry; problems and
// drawable are keyed by the path of the shape file.
struct Cache {
  std::mutex lock;
  std::map<std::string, std::unique_ptr<Picture>> byPath;  // null: tried and failed
  std::map<std::string, std::string> problems;             // why a drawn picture failed
  std::set<std::string> drawable;                          // drawn pictures that drew
};

Cache& TheCache() {
  static Cache cache;
  return cache;
}

// Draws a described picture; null with the reason when the description does not read.
std::unique_ptr<Picture> Draw(const std::filesystem::path& file, std::string& problem) {
  std::string text, why;
  if (!ReadRegularFile(file, text, why)) {
    problem = file.filename().string() + ": " + why;
    return nullptr;
  }
  // The last argument turns parse exceptions off, so bad JSON comes back as a discarded value to
  // test for.
  json description = json::parse(text, nullptr, false);
  if (description.is_discarded()) {
    problem = file.filename().string() + ": malformed JSON";
    return nullptr;
  }
  // Only a FieldError becomes a reason; other exceptions pass through to the caller.
  try {
    return std::make_unique<Picture>(DrawPicture(description));
  } catch (const FieldError& e) {
    problem = file.filename().string() + ": " + e.what();
    return nullptr;
  }
}

}  // namespace

// Dots and slashes are refused, so a name joined into a path stays inside the resources folder.
// The cast is needed because isalnum is undefined for negative char values.
bool Pictures::IsPlainName(std::string_view name) {
  if (name.empty() || name.size() > 64) return false;
  for (char c : name)
    if (!std::isalnum((unsigned char)c) && c != '_' && c != '-') return false;
  return true;
}

std::filesystem::path Pictures::PathOf(const std::filesystem::path& assetsRoot, std::string_view name) {
  return assetsRoot / "resources" / (std::string(name) + ".png");
}

std::filesystem::path Pictures::DrawnPathOf(const std::filesystem::path& assetsRoot, std::string_view name) {
  return assetsRoot / "resources" / (std::string(name) + ".shape.json");
}

bool Pictures::Exists(const std::filesystem::path& assetsRoot, std::string_view name) {
  // With an error code, a path that cannot be examined counts as absent instead of throwing.
  std::error_code ec;
  return IsPlainName(name) && (std::filesystem::is_regular_file(PathOf(assetsRoot, name), ec) ||
                               std::filesystem::is_regular_file(DrawnPathOf(assetsRoot, name), ec));
}

// Returns an empty string when nothing is wrong.
std::string Pictures::Problem(const std::filesystem::path& assetsRoot, std::string_view name) {
  if (!IsPlainName(name)) return "\"" + std::string(name) + "\" is not a picture name (letters, digits, '_' and '-')";
  if (!Exists(assetsRoot, name))
    return "no picture \"" + std::string(name) + "\" (looked for resources/" + std::string(name) +
           ".png and .shape.json)";
  std::error_code ec;
  // A PNG passes on its presence alone and is not decoded here; a damaged one shows up as null
  // from Get.
  if (std::filesystem::is_regular_file(PathOf(assetsRoot, name), ec)) return {};
  const std::string drawn = DrawnPathOf(assetsRoot, name).string();
  Cache& cache = TheCache();
  {
    // The lock is let go before Get, which takes the same non-recursive mutex and would otherwise
    // deadlock.
    std::lock_guard<std::mutex> guard(cache.lock);
    if (cache.drawable.count(drawn)) return {};
  }
  bool drew = Get(assetsRoot, name) != nullptr;
  std::lock_guard<std::mutex> guard(cache.lock);
  if (drew) {
    // Remembered apart from the picture itself, so asking again after a Release does not draw it
    // again.
    cache.drawable.insert(drawn);
    return {};
  }
  return cache.problems[drawn];
}

// The lock is held through reading and decoding, so two threads asking for one name load it once,
// and the second waits.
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
  std::error_code ec;
  // The PNG wins when both files exist; the shape file is used only when there is no PNG.
  if (std::filesystem::path drawn = DrawnPathOf(assetsRoot, name);
      !std::filesystem::is_regular_file(path, ec) && std::filesystem::is_regular_file(drawn, ec)) {
    std::string problem;
    picture = Draw(drawn, problem);
    if (!picture) {
      LOG_WARN("ui", "picture \"%s\" cannot be drawn: %s", std::string(name).c_str(), problem.c_str());
      cache.problems[drawn.string()] = problem;
    }
  } else if (!ReadRegularFile(path, bytes, why)) {
    LOG_WARN("ui", "picture \"%s\" cannot be read from %s: %s", std::string(name).c_str(), path.c_str(), why.c_str());
  } else if (auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
             !stbi_info_from_memory(data, int(bytes.size()), &w, &h, &channels) || w > kMaxSide || h > kMaxSide) {
    LOG_WARN("ui", "picture \"%s\" in %s is no PNG of at most %d x %d pixels", std::string(name).c_str(), path.c_str(),
             kMaxSide, kMaxSide);
  } else if (stbi_uc* pixels = stbi_load_from_memory(data, int(bytes.size()), &w, &h, &channels, 4)) {
    // The decoder was asked for 4 channels, so the pixels are RGBA whatever the file holds, and
    // channels still reports the file's own count. A 100 x 50 picture copies 20000 bytes.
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
  // Stores null too, which marks the failure. Moving the unique_ptr does not move the picture, so
  // the pointer taken before stays good.
  cache.byPath[path] = std::move(picture);
  return out;
}

// Forgetting failures lets a file corrected on disk be tried again at the next Get.
void Pictures::Clear() {
  Cache& cache = TheCache();
  std::lock_guard<std::mutex> guard(cache.lock);
  cache.byPath.clear();
  cache.drawable.clear();
}

void Pictures::Release(const std::filesystem::path& assetsRoot, std::string_view name) {
  if (!IsPlainName(name)) return;
  Cache& cache = TheCache();
  std::lock_guard<std::mutex> guard(cache.lock);
  auto it = cache.byPath.find(PathOf(assetsRoot, name).string());
  // A null entry is left in place, so releasing a name does not cause a failed file to be read and
  // logged again.
  if (it != cache.byPath.end() && it->second) cache.byPath.erase(it);  // failures stay known
}

void Pictures::ReleaseAll() {
  Cache& cache = TheCache();
  std::lock_guard<std::mutex> guard(cache.lock);
  // erase returns the next entry, so the loop never steps from an erased one.
  for (auto it = cache.byPath.begin(); it != cache.byPath.end();)
    it = it->second ? cache.byPath.erase(it) : std::next(it);  // failures stay known
}

// Compares byte by byte ignoring case, so "Circle" equals "circle".
bool SameLetters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower((unsigned char)a[i]) != std::tolower((unsigned char)b[i])) return false;
  return true;
}

bool IsShapeSprite(std::string_view sprite) { return SameLetters(sprite, "circle") || SameLetters(sprite, "square"); }

}  // namespace engine
