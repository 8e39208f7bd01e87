#include "game/Game.h"

#include "engine/scene/World.h"

namespace harbour {

engine::GameSetup MakeGameSetup() {
  engine::GameSetup setup;
  setup.install = [](engine::World&, const engine::Options&) {};
  return setup;
}

}  // namespace harbour
