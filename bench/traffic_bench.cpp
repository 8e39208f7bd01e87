// What the harbour's traffic costs a frame: transport level 1 under way with its road and sea
// traffic and with both switched off, headless and drawn at 1280x720 on the offscreen video
// driver's software GL. The difference is the traffic's share.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/app/Platform.h"
#include "engine/data/BuildSettings.h"
#include "engine/platform/FrameRate.h"
#include "engine/platform/Window.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/scene/World.h"
#include "game/state/StaticVariables.h"

namespace {

constexpr double kDt = 1.0 / 60;

// Transport level 1 with the crane done and the ship two seconds into full ahead; the
// renderer joins only then, so the ten seconds before are not drawn.
std::unique_ptr<engine::World> SailingLevel(bool traffic, bool drawn) {
  engine::BuildSettings::Load(HARBOUR_DEFAULT_ASSETS);
  auto world = std::make_unique<engine::World>(HARBOUR_DEFAULT_ASSETS);
  world->screen = {1280, 720};
  engine::Options options;
  options.headless = !drawn;
  engine::InstallPlatform(*world, options);
  engine::PrefStore::OpenInMemory();
  engine::PrefStore::SetInt("Transport", 1);
  harbour::StaticVariables::my_levelSelected = 1;
  world->StartScene("Transport");
  if (!traffic)
    for (const char* name : {"RoadTraffic", "TransportLevel1/Traffic"}) world->Find(name)->SetActive(false);
  world->Frame(kDt);
  world->FindWithComponent("CraneController")->SendMessage("CloseHelp");
  for (int i = 0; i < 8 * 60; ++i) world->Frame(kDt);
  world->input.QueueKey("1", true);
  for (int i = 0; i < 2 * 60; ++i) world->Frame(kDt);
  if (drawn) {
    world->AddSystem<engine::GlRenderer>();
    for (int i = 0; i < 3; ++i) world->Frame(kDt);
    engine::FrameRate::vSync = false;  // frames as fast as they come: a frame's time is its work
    engine::FrameRate::targetFrameRate = 0;
  }
  return world;
}

// Arg: 1 with the traffic, 0 without.
void BM_TransportLevel1WithTraffic(benchmark::State& state) {
  auto world = SailingLevel(state.range(0) != 0, false);
  for (auto _ : state) world->Frame(kDt);
  state.counters["objects"] = double(world->objectCount());
  world.reset();
  engine::PrefStore::Close();
}
BENCHMARK(BM_TransportLevel1WithTraffic)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// The same frame drawn and presented. Arg: 1 with the traffic, 0 without.
void BM_TransportLevel1DrawnWithTraffic(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  engine::Window window;
  std::string why;
  if (!window.Open("bench", 1280, 720, why)) {
    state.SkipWithError(why.c_str());
    return;
  }
  auto world = SailingLevel(state.range(0) != 0, true);
  for (auto _ : state) {
    world->Frame(kDt);
    window.Present();
  }
  state.counters["drawCalls"] = double(world->GetSystem<engine::GlRenderer>()->drawCalls());
  world.reset();
  engine::PrefStore::Close();
}
BENCHMARK(BM_TransportLevel1DrawnWithTraffic)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace
