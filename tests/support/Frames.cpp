/*
 * Steps a world through fixed frames and sets up the headless platform and player ship that game
 * tests share.
 */
#include "support/Frames.h"

#include <cmath>

#include "engine/app/Platform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/World.h"

namespace testing_support {

void Run(engine::World& world, double seconds) {
  // Rounding matters because the division can land just under a whole number, and truncating would
  // then lose a frame.
  for (long i = 0, n = std::lround(seconds / kDt); i < n; ++i) world.Frame(kDt);
}

void InstallHeadlessPlatform(engine::World& world) {
  engine::Options options;
  options.headless = true;
  engine::InstallPlatform(world, options);
}

engine::GameObject& AddPlayerShip(engine::World& world, const char* name) {
  engine::GameObject& ship = world.CreateObject(name);
  ship.tag = "Vehicle";
  auto* body = ship.AddComponent<engine::Rigidbody>();
  body->useGravity = false;
  body->isKinematic = true;
  return ship;
}

}  // namespace testing_support
