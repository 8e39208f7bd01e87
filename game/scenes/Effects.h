#pragma once
// Effects placed for a moment: a copy of an effect prefab (resources/<name>.json) put at a
// point and let go after some game seconds. The game's set-up checks each effect it names,
// so one that cannot be made stops the game at start-up rather than in the middle of a level;
// elsewhere it is only missed, with one warning.
#include "engine/core/Math.h"

namespace engine {
class World;
}

namespace harbour {

void SpawnEffect(engine::World& world, const char* prefab, const engine::Vec3& at, float seconds);

}  // namespace harbour
