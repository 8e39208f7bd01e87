// What the harbour's traffic costs a frame: transport level 1 under way with its road and sea
// traffic and with both switched off, headless and drawn at 1280x720 on the offscreen video
// driver's software GL. The difference is the traffic's share.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/platform/Window.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/scene/World.h"
#include "sailing_level.h"

namespace {

// Arg: 1 with the traffic, 0 without.
void BM_TransportLevel1WithTraffic(benchmark::State& state) {
  auto world = bench::SailingLevel({.traffic = state.range(0) != 0});
  for (auto _ : state) world->Frame(bench::kDt);
  state.counters["objects"] = double(world->objectCount());
  world.reset();
  engine::PrefStore::Close();
}
BENCHMARK(BM_TransportLevel1WithTraffic)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// The same frame drawn and presented. Arg: 1 with the traffic, 0 without.
void BM_TransportLevel1DrawnWithTraffic(benchmark::State& state) {
  engine::Window window;
  if (!bench::OpenWindow(window, state)) return;
  auto world = bench::SailingLevel({.drawn = true, .traffic = state.range(0) != 0});
  bench::Unpaced(world.get());
  for (auto _ : state) {
    world->Frame(bench::kDt);
    window.Present();
  }
  state.counters["drawCalls"] = double(world->GetSystem<engine::GlRenderer>()->drawCalls());
  world.reset();
  engine::PrefStore::Close();
}
BENCHMARK(BM_TransportLevel1DrawnWithTraffic)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace
