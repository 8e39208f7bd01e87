#include "game/scenes/Effects.h"

#include <set>
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/World.h"

namespace harbour {

void SpawnEffect(engine::World& world, const char* prefab, const engine::Vec3& at, float seconds) {
  try {
    if (engine::GameObject* effect = world.Instantiate(world.Prefab(prefab), at, engine::Quat(1, 0, 0, 0)))
      world.Destroy(*effect, seconds);
  } catch (const engine::DataError& e) {
    // Only a world the set-up did not check gets here (a test's own): the effect is
    // decoration, so say so once and carry on.
    static std::set<std::string> reported;
    if (reported.insert(prefab).second) LOG_WARN("effects", "no effect \"%s\": %s", prefab, e.what());
  }
}

}  // namespace harbour
