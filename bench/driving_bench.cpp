// How driving feels at different frame rates: the controller's smoothing uses k × frame
// time, so the same inputs give slightly different motion at 30, 60 and 120 frames a second.
// Reported as counters: distance sailed in 10 s at full ahead, and the turning circle's
// diameter at full ahead and full lock, turned on open water: the ship is moved to the
// clear stretch of the harbour nearest it and the sea traffic is switched off, so nothing
// stops it mid-turn.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/app/Platform.h"
#include "engine/data/BuildSettings.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PrefStore.h"
#include "engine/scene/World.h"
#include "game/ship/ShipController.h"
#include "game/state/StaticVariables.h"

namespace {

struct Feel {
  double distance10s = 0;
  double circle = 0;
};

// Whether nothing solid stands within `radius` of `centre` at the hull's height: rays out
// from the centre and from a ring halfway, close enough together that no buoy slips between.
bool OpenWater(engine::World& world, engine::Vec3 centre, float radius) {
  constexpr int kRays = 96;
  for (float from : {0.0f, 0.5f}) {
    for (int i = 0; i < kRays; ++i) {
      float a = 2 * 3.14159265f * float(i) / kRays;
      engine::Vec3 dir(std::cos(a), 0, std::sin(a));
      engine::Vec3 origin = centre + dir * (from * radius);
      if (engine::Physics::Raycast(world, origin, dir, radius * (1 - from))) return false;
      if (from > 0 && engine::Physics::Raycast(world, origin, -dir, radius * from)) return false;
    }
  }
  return true;
}

// The open water nearest `near`, searched on a widening square of points.
std::optional<engine::Vec3> NearestOpenWater(engine::World& world, engine::Vec3 near, float radius) {
  constexpr float kStep = 20;
  for (int ring = 0; ring < 40; ++ring)
    for (int i = -ring; i <= ring; ++i)
      for (int j = -ring; j <= ring; ++j) {
        if (std::max(std::abs(i), std::abs(j)) != ring) continue;
        engine::Vec3 c = near + engine::Vec3(float(i) * kStep, 0, float(j) * kStep);
        if (OpenWater(world, c, radius)) return c;
      }
  return std::nullopt;
}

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
  // Turned on open water, at full ahead still: the circle is about 60 m across, so the
  // water must be clear well beyond that around where it turns, and the harbour's own
  // ships, which sail where they like, are sent away.
  if (engine::GameObject* traffic = world.Find("TransportLevel1/Traffic")) traffic->SetActive(false);
  std::optional<engine::Vec3> open = NearestOpenWater(world, ship->transform.position() + engine::Vec3(0, 1, 0), 110);
  if (!open) return feel;  // a turning circle of 0: no water wide enough in this level
  // A jump, not a voyage: nothing between here and there is met on the way.
  engine::Vec3 there(open->x, ship->transform.position().y, open->z);
  if (auto* body = ship->GetComponent<engine::Rigidbody>())
    body->Teleport(there, ship->transform.rotation());
  else
    ship->transform.SetPosition(there);
  world.Frame(dt);
  // Full lock to starboard, held; let the turn settle, then take the circle's width.
  world.input.QueueKey("Right", true);
  for (int i = 0; i < frames(20); ++i) world.Frame(dt);
  float minX = 1e9f, maxX = -1e9f;
  for (int i = 0; i < frames(40); ++i) {
    world.Frame(dt);
    minX = std::min(minX, ship->transform.position().x);
    maxX = std::max(maxX, ship->transform.position().x);
  }
  // -1: the turn ended early, aground or against something.
  feel.circle = harbour::ShipController::shallowWater || harbour::StaticVariables::sv_levelFailed ? -1 : maxX - minX;
  return feel;
}

void BM_DrivingFeel(benchmark::State& state) {
  Feel feel;
  for (auto _ : state) feel = Measure(int(state.range(0)));
  state.counters["distance10s"] = feel.distance10s;
  state.counters["turningCircle"] = feel.circle;
  if (feel.circle <= 0)
    state.SkipWithError("the turning circle was not measured: no open water, or the turn ended early");
}
BENCHMARK(BM_DrivingFeel)->Arg(30)->Arg(60)->Arg(120)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
