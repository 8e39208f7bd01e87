/*
 * Tries the prefixed requests first, then the fixed words, and hands anything else to Trace. The
 * element requests look the object up by name and share one answer for failure: a missing object,
 * system or screen position gives the text "null", not an error.
 */
#include "engine/app/Probe.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/app/Trace.h"
#include "engine/prefs/PrefStore.h"
#include "engine/scene/World.h"
#include "engine/ui/UiSystem.h"

namespace engine {

std::string Probe(World& world, std::string_view request) {
  using nlohmann::json;
  constexpr std::string_view kLocate = "locate:";
  if (request.substr(0, kLocate.size()) == kLocate) {
    GameObject* target = world.Find(std::string(request.substr(kLocate.size())));
    // The world's locateOnScreen hook may be unset, so it is tested before the call.
    std::optional<Vec2> at = target && world.locateOnScreen ? world.locateOnScreen(*target) : std::nullopt;
    return at ? json{{"x", at->x}, {"y", at->y}}.dump() : "null";
  }
  // Only when a touch at its centre would reach it, not something drawn over it.
  constexpr std::string_view kTop = "top:";
  if (request.substr(0, kTop.size()) == kTop) {
    GameObject* target = world.Find(std::string(request.substr(kTop.size())));
    const UiSystem* ui = world.GetSystem<UiSystem>();
    std::optional<PixelRect> r = target && ui ? ui->ScreenRect(*target) : std::nullopt;
    // A touch may land on a child of the target, such as a label inside a button. Climbing the
    // parents from the hit object counts that as reaching the target, and ends in null otherwise.
    GameObject* hit = r ? ui->HitTest(r->center()) : nullptr;
    while (hit && hit != target) hit = hit->parent();
    return hit ? json{{"x", r->center().x}, {"y", r->center().y}}.dump() : "null";
  }
  constexpr std::string_view kRect = "rect:";
  if (request.substr(0, kRect.size()) == kRect) {
    GameObject* target = world.Find(std::string(request.substr(kRect.size())));
    const UiSystem* ui = world.GetSystem<UiSystem>();
    std::optional<PixelRect> r = target && ui ? ui->ScreenRect(*target) : std::nullopt;
    return r ? json{{"x", r->x}, {"y", r->y}, {"width", r->width}, {"height", r->height}}.dump() : "null";
  }
  if (request == "prefs") {
    json all = json::object();
    for (const std::string& key : PrefStore::Keys()) {
      auto v = PrefStore::Get(key);
      if (!v) continue;
      // Integers stay JSON numbers and the rest are strings, so a stored text "5" remains distinct
      // from the number 5.
      if (auto* i = std::get_if<int>(&*v))
        all[key] = *i;
      else
        all[key] = std::get<std::string>(*v);
    }
    return all.dump();
  }
  if (request == "time")
    return json{{"frame", world.time.frameCount}, {"time", world.time.time}, {"unscaled", world.time.unscaledTime}}
        .dump();
  if (request == "screen") return json::array({world.screen.width, world.screen.height}).dump();
  try {
    // Only invalid_argument becomes an error answer; other exceptions pass on to the caller.
    return Trace::Compile(std::string(request))(world).dump();
  } catch (const std::invalid_argument& e) {
    return json{{"error", e.what()}}.dump();
  }
}

}  // namespace engine
