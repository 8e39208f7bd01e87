#include "engine/tween/TweenOptions.h"

#include <string>

#include "engine/core/Log.h"

namespace engine {

std::optional<LoopType> ParseLoopType(std::string_view name) {
  if (name == "none") return LoopType::None;
  if (name == "loop") return LoopType::Loop;
  if (name == "pingPong") return LoopType::PingPong;
  return std::nullopt;
}

TweenEase::TweenEase(std::string_view name) : type(kDefault) {
  if (auto parsed = ParseEase(name)) {
    type = *parsed;
    return;
  }
  const std::string shown(name);
  LOG_WARN("tween", "unknown ease \"%s\", using %s", shown.c_str(), std::string(EaseName(kDefault)).c_str());
}

}  // namespace engine
