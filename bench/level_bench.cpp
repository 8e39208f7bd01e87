// One frame of transport level 1, ten seconds in with the ship under way: the game's own
// frame (headless), the renderer's work on the CPU (gathering the scene and the interface
// for one camera), and a whole drawn frame on the offscreen GL driver.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "allocation_count.h"
#include "engine/app/Platform.h"
#include "engine/data/BuildSettings.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Window.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/Camera.h"
#include "engine/render/gl/CameraView.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/render/gl/RenderQueue.h"
#include "engine/render/gl/UiGeometry.h"
#include "engine/scene/World.h"
#include "game/state/StaticVariables.h"

namespace {

constexpr double kDt = 1.0 / 60;

// The frames a benchmark times, out of line so an instruction count can pick them out:
// valgrind --tool=callgrind --toggle-collect='*MeasuredFrame*' ...
[[gnu::noinline]] void MeasuredFrame(engine::World& world) { world.Frame(kDt); }

// Transport level 1 with the crane done and the ship at full ahead for a few seconds.
std::unique_ptr<engine::World> SailingLevel(bool drawn) {
  engine::BuildSettings::Load(HARBOUR_DEFAULT_ASSETS);
  auto world = std::make_unique<engine::World>(HARBOUR_DEFAULT_ASSETS);
  world->screen = {1280, 720};
  engine::Options options;
  options.headless = !drawn;
  engine::InstallPlatform(*world, options);
  if (drawn) world->AddSystem<engine::GlRenderer>();
  engine::PrefStore::OpenInMemory();
  engine::PrefStore::SetInt("Transport", 1);
  harbour::StaticVariables::my_levelSelected = 1;
  world->StartScene("Transport");
  world->Frame(kDt);
  world->FindWithComponent("CraneController")->SendMessage("CloseHelp");
  for (int i = 0; i < 8 * 60; ++i) world->Frame(kDt);
  world->input.QueueKey("1", true);
  for (int i = 0; i < 2 * 60; ++i) world->Frame(kDt);
  return world;
}

void BM_TransportLevel1Frame(benchmark::State& state) {
  auto world = SailingLevel(false);
  for (auto _ : state) MeasuredFrame(*world);
  state.counters["objects"] = double(world->objectCount());
  if (auto* physics = world->GetSystem<engine::PhysicsWorld>()) {
    state.counters["colliders"] = double(physics->colliderCount());
    state.counters["bodies"] = double(physics->bodyCount());
    state.counters["triggerPairs"] = double(physics->triggerPairCount());
  }
}
BENCHMARK(BM_TransportLevel1Frame)->Unit(benchmark::kMicrosecond);

// Heap allocations of a frame once the level is under way: there should be none.
void BM_TransportLevel1Allocations(benchmark::State& state) {
  if (!bench::AllocationCountWorks()) {
    state.SkipWithError("operator new is not counted in this build");
    return;
  }
  auto world = SailingLevel(false);
  for (int i = 0; i < 60; ++i) world->Frame(kDt);  // every cache and list has reached its size
  std::uint64_t frames = 0;
  const std::uint64_t before = bench::Allocations();
  for (auto _ : state) {
    MeasuredFrame(*world);
    ++frames;
  }
  state.counters["allocationsPerFrame"] =
      double(bench::Allocations() - before) / double(std::max<std::uint64_t>(frames, 1));
}
BENCHMARK(BM_TransportLevel1Allocations)->Unit(benchmark::kMicrosecond);

// What the renderer does on the CPU each frame before it talks to GL.
void BM_TransportLevel1RenderGathering(benchmark::State& state) {
  auto world = SailingLevel(false);
  engine::Camera* camera = nullptr;
  for (engine::Camera* c : world->FindComponents<engine::Camera>())
    if (c->isActiveAndEnabled()) camera = c;
  if (!camera) {
    state.SkipWithError("no camera on");
    return;
  }
  engine::RenderQueue queue;
  engine::UiGeometry ui(nullptr);
  size_t items = 0;
  for (auto _ : state) {
    engine::CameraView view = engine::CameraView::From(*camera, world->screen);
    queue.Collect(*world, view, 60);
    ui.Clear();
    ui.AddWorld(*world);
    items = queue.opaque().size() + queue.transparent().size() + ui.quadCount();
    benchmark::DoNotOptimize(items);
  }
  state.counters["items"] = double(items);
}
BENCHMARK(BM_TransportLevel1RenderGathering)->Unit(benchmark::kMicrosecond);

// The whole frame drawn, on the offscreen video driver's software GL.
void BM_TransportLevel1DrawnFrame(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  engine::Window window;
  std::string why;
  if (!window.Open("bench", 1280, 720, why)) {
    state.SkipWithError(why.c_str());
    return;
  }
  auto world = SailingLevel(true);
  for (auto _ : state) {
    world->Frame(kDt);
    window.Present();
  }
  state.counters["drawCalls"] = double(world->GetSystem<engine::GlRenderer>()->drawCalls());
}
BENCHMARK(BM_TransportLevel1DrawnFrame)->Unit(benchmark::kMillisecond);

}  // namespace
