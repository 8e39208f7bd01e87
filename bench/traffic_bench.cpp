// What the harbour's traffic costs a frame: transport level 1 under way, headless, with its
// road and sea traffic and with both switched off. The difference is the traffic's share.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/app/Platform.h"
#include "engine/data/BuildSettings.h"
#include "engine/prefs/PrefStore.h"
#include "engine/scene/World.h"
#include "game/state/StaticVariables.h"

namespace {

constexpr double kDt = 1.0 / 60;

void BM_TransportLevel1WithTraffic(benchmark::State& state) {
  const bool traffic = state.range(0) != 0;
  engine::BuildSettings::Load(HARBOUR_DEFAULT_ASSETS);
  auto world = std::make_unique<engine::World>(HARBOUR_DEFAULT_ASSETS);
  engine::Options options;
  options.headless = true;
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
  for (auto _ : state) world->Frame(kDt);
  state.counters["objects"] = double(world->objectCount());
  world.reset();
  engine::PrefStore::Close();
}
BENCHMARK(BM_TransportLevel1WithTraffic)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace
