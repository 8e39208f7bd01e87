#include "game/Game.h"

#include "engine/scene/World.h"

namespace harbour {

engine::GameSetup MakeGameSetup() {
  engine::GameSetup setup;
  setup.program = "harbour";
  setup.title = "Harbour";
  setup.dataFolder = "harbour";
#ifdef HARBOUR_DEFAULT_ASSETS
  setup.assets = HARBOUR_DEFAULT_ASSETS;
#endif
  setup.install = [](engine::World&, const engine::Options&) {};
  return setup;
}

}  // namespace harbour
