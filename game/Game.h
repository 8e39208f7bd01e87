#pragma once
// What the game hands the engine's runner: its name, window title, data folder and assets,
// and what it adds to every world the runner makes (its systems and hooks).
#include "engine/app/Runner.h"

namespace harbour {
engine::GameSetup MakeGameSetup();
}
