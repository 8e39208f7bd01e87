#pragma once
// What the game adds to every world the runner makes (its systems and hooks).
#include "engine/app/Runner.h"

namespace harbour {
engine::GameSetup MakeGameSetup();
}
