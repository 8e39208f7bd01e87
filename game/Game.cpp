#include "game/Game.h"

#include <string>

#include "engine/data/Codec.h"
#include "engine/data/ResourceName.h"
#include "engine/scene/World.h"
#include "game/scenes/SceneNames.h"
#include "game/ship/Autopilot.h"

namespace harbour {
namespace {

// The effects and the click sound the code names (not the scenes) are checked before the
// first scene, so a missing or broken one stops the game at start-up with its name instead
// of being missed in the middle of a level.
void CheckNamedResources(engine::World& world) {
  for (const char* effect : {resources::kStarEffect, resources::kHitEffect}) world.CheckPrefab(effect);
  std::string missing = engine::MissingResource(world.assetsRoot(), resources::kClickSound, engine::kSoundClip);
  if (!missing.empty()) throw engine::DataError("the click of every button: " + missing);
}

}  // namespace

engine::GameSetup MakeGameSetup() {
  engine::GameSetup setup;
  setup.program = "harbour";
  setup.title = "Harbour";
  setup.dataFolder = "harbour";
#ifdef HARBOUR_DEFAULT_ASSETS
  setup.assets = HARBOUR_DEFAULT_ASSETS;
#endif
  setup.install = [](engine::World& world, const engine::Options& options) {
    CheckNamedResources(world);
    // The card an advert shows over the game, in every scene.
    if (engine::GameObject* card = world.Instantiate(world.Prefab(resources::kAdvertCard))) world.MarkPersistent(*card);
    if (options.autopilot) InstallAutopilot(world, options.autopilotAll);
  };
  return setup;
}

}  // namespace harbour
