/*
 * Only the advertising mode and the headless state of Links depend on the options. The latter is
 * set outside the world, and RunGame sets it again after the run.
 */
#include "engine/app/Platform.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/World.h"
#include "engine/services/Ads.h"
#include "engine/services/Links.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void InstallPlatform(World& world, const Options& options) {
  world.AddSystem<UiSystem>(world);
  world.AddSystem<PhysicsWorld>();
  world.AddSystem<TweenSystem>();
  world.AddSystem<AdsService>(ParseAdMode(options.ads).value_or(AdMode::VideosOnly));
  Links::SetHeadless(options.headless);
}

}  // namespace engine
