/*
 * Looks up a named path as it starts and hands its points to one linear tween.
 */
#include "game/presentation/AiroplaneMove1.h"

#include "engine/core/Log.h"
#include "engine/data/Registry.h"
#include "engine/scene/World.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenPath.h"

namespace harbour {

void AiroplaneMove1::Start() {
  const engine::TweenPath* path = engine::TweenPath::Find(world(), kPath);
  // Without the path the plane stays where the scene put it.
  if (!path) {
    LOG_WARN("scene", "%s: no path named %s to fly", gameObject().Path().c_str(), kPath);
    return;
  }
  engine::Tween::MoveAlongPath(gameObject(), path->Points(), {.time = kSeconds, .ease = "linear"});
}

ENGINE_COMPONENT(AiroplaneMove1) {}

}  // namespace harbour
