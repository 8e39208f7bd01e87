#pragma once
// Runs the game from the command line, with a window or headless. The game hands in what
// it adds to every world; the runner knows nothing else of it.
#include <filesystem>
#include <functional>
#include <string>

#include "engine/app/Options.h"

namespace engine {

class World;

struct GameSetup {
  std::string program = "game";  // the executable's name, in messages and --help
  std::string title = "Game";    // the window's title
  std::string dataFolder;        // folder of the saved progress under the user's data directory
  // The assets when neither --assets nor a copy next to the executable says otherwise.
  std::filesystem::path assets;
  // Called once the world exists, before the first scene starts: add systems, set hooks.
  std::function<void(World&, const Options&)> install;
  // The process ends as soon as the run does (the game's executable): the window and its GL
  // context are left for the system to take down with it instead of being closed first.
  bool endsProcess = false;
};

enum ExitCode { kExitOk = 0, kExitUsage = 2, kExitData = 3 };

int RunGame(int argc, const char* const* argv, const GameSetup& setup);

}  // namespace engine
