#pragma once
// Runs the game from the command line, with a window or headless. The game hands in what
// it adds to every world; the runner knows nothing else of it.
#include <functional>

#include "engine/app/Options.h"

namespace engine {

class World;

struct GameSetup {
  // Called once the world exists, before the first scene starts: add systems, set hooks.
  std::function<void(World&, const Options&)> install;
};

enum ExitCode { kExitOk = 0, kExitUsage = 2, kExitData = 3 };

int RunGame(int argc, const char* const* argv, const GameSetup& setup);

}  // namespace engine
