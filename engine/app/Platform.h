#pragma once
// Adds the platform services to a world, in the order their frame hooks must run:
// user interface (input), physics, tweens, then the advertising service.
#include "engine/app/Options.h"

namespace engine {
class World;
void InstallPlatform(World& world, const Options& options);
}  // namespace engine
