#pragma once
// Shared set-up of the fuzz targets: the real assets folder (so includes and prefabs of the
// shipped data resolve) and a quiet log.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/core/Log.h"

namespace fuzzing {

inline const std::filesystem::path& Assets() {
  static const std::filesystem::path root = HARBOUR_DEFAULT_ASSETS;
  return root;
}

inline std::string Text(const uint8_t* data, size_t size) {
  return std::string(reinterpret_cast<const char*>(data), size);
}

inline void Quiet() {
  static bool done = [] {
    engine::log::SetLevel(engine::log::Level::Off);
    return true;
  }();
  (void)done;
}

}  // namespace fuzzing
