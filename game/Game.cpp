/*
 * Builds the set-up as a plain value. The install hook captures nothing and works only on the
 * world and options passed to it.
 */
#include "game/Game.h"

#include "engine/data/ResourceName.h"
#include "engine/scene/World.h"
#include "game/scenes/SceneNames.h"
#include "game/ship/Autopilot.h"

namespace harbour {

engine::GameSetup MakeGameSetup() {
  engine::GameSetup setup;
  setup.program = "harbour";
  setup.title = "Harbour";
  setup.dataFolder = "harbour";
#ifdef HARBOUR_DEFAULT_ASSETS
  // Without the macro, assets keeps the default that GameSetup gives it.
  setup.assets = HARBOUR_DEFAULT_ASSETS;
#endif
  setup.install = [](engine::World& world, const engine::Options& options) {
    // The card an advert shows over the game, in every scene.
    if (engine::GameObject* card = world.Instantiate(world.Prefab(resources::kAdvertCard))) world.MarkPersistent(*card);
    if (options.autopilot) InstallAutopilot(world, options.autopilotAll);
  };
  return setup;
}

}  // namespace harbour
