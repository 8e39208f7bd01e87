#include "engine/app/Probe.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/app/Trace.h"
#include "engine/scene/World.h"

namespace engine {

std::string Probe(World& world, std::string_view request) {
  using nlohmann::json;
  constexpr std::string_view kLocate = "locate:";
  if (request.substr(0, kLocate.size()) == kLocate) {
    GameObject* target = world.Find(std::string(request.substr(kLocate.size())));
    std::optional<Vec2> at = target && world.locateOnScreen ? world.locateOnScreen(*target) : std::nullopt;
    return at ? json{{"x", at->x}, {"y", at->y}}.dump() : "null";
  }
  if (request == "screen") return json::array({world.screen.width, world.screen.height}).dump();
  try {
    return Trace::Compile(std::string(request))(world).dump();
  } catch (const std::invalid_argument& e) {
    return json{{"error", e.what()}}.dump();
  }
}

}  // namespace engine
