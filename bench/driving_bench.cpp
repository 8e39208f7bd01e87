// How driving feels at different frame rates: the controller's smoothing uses k × frame
// time, so the same inputs give slightly different motion at 30, 60 and 120 frames a second.
// Reported as counters: distance sailed in 10 s at full ahead, and the turning circle's
// diameter at full ahead and full lock.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "engine/app/Platform.h"
#include "engine/data/BuildSettings.h"
#include "engine/prefs/PrefStore.h"
#include "engine/scene/World.h"
#include "game/ship/ShipController.h"
#include "game/state/StaticVariables.h"

namespace {

struct Feel {
  double distance10s = 0;
  double circle = 0;
};

Feel Measure(int fps) {
  engine::BuildSettings::Load(HARBOUR_DEFAULT_ASSETS);
  engine::World world(HARBOUR_DEFAULT_ASSETS);
  engine::Options options;
  options.headless = true;
  engine::InstallPlatform(world, options);
  harbour::ShipController::mSpeed = harbour::ShipController::mTargetSpeed = 0;
  harbour::ShipController::shallowWater = false;
  engine::PrefStore::OpenInMemory();
  engine::PrefStore::SetInt("Transport", 1);
  harbour::StaticVariables::my_levelSelected = 1;
  world.StartScene("Transport");
  const double dt = 1.0 / fps;
  auto frames = [&](double seconds) { return int(seconds * fps + 0.5); };
  world.Frame(dt);
  // The level opens with the crane loading the ship; start it and wait for the release.
  world.FindWithComponent("CraneController")->SendMessage("CloseHelp");
  for (int i = 0; i < frames(8); ++i) world.Frame(dt);
  engine::GameObject* ship = world.FindWithTag("Vehicle");
  world.input.QueueKey("1", true);  // full ahead, held
  engine::Vec3 start = ship->transform.position();
  for (int i = 0; i < frames(10); ++i) world.Frame(dt);
  Feel feel;
  feel.distance10s = glm::length(ship->transform.position() - start);
  // Full lock to starboard, held; let the turn settle, then take the circle's width.
  world.input.QueueKey("Right", true);
  for (int i = 0; i < frames(20); ++i) world.Frame(dt);
  float minX = 1e9f, maxX = -1e9f;
  for (int i = 0; i < frames(40); ++i) {
    world.Frame(dt);
    minX = std::min(minX, ship->transform.position().x);
    maxX = std::max(maxX, ship->transform.position().x);
  }
  feel.circle = harbour::ShipController::shallowWater ? -1 : maxX - minX;  // -1: ran aground
  return feel;
}

void BM_DrivingFeel(benchmark::State& state) {
  Feel feel;
  for (auto _ : state) feel = Measure(int(state.range(0)));
  state.counters["distance10s"] = feel.distance10s;
  state.counters["turningCircle"] = feel.circle;
}
BENCHMARK(BM_DrivingFeel)->Arg(30)->Arg(60)->Arg(120)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
