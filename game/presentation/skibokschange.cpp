/*
 * Chooses one sky from the static world value at Start; later changes to world do not alter it.
 */
#include "game/presentation/skibokschange.h"

#include "engine/data/Registry.h"

namespace harbour {

int skibokschange::world = 1;

void skibokschange::Start() {
  if (themes.empty()) return;
  // With two skies, world = 3 gives pick 2, which is out of range and becomes 0.
  size_t pick = world == 2 ? 1 : world == 3 ? 2 : 0;
  boxe = themes[pick < themes.size() ? pick : 0];
  engine::RenderSettings::skybox = boxe;
}

ENGINE_COMPONENT(skibokschange) {
  r.Static("world", &skibokschange::world);
  r.Field("themes", &skibokschange::themes);
}

}  // namespace harbour
