// Loading a level scene with all ten levels of its mode: reading and checking the files
// (scene, includes, prefabs), building every object and starting the chosen level. The
// loading screen stays up at least 2 s, so a load well under that is never seen waiting;
// "of_2s" is the share of those 2 s one load takes.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "engine/app/Platform.h"
#include "engine/data/BuildSettings.h"
#include "engine/data/SceneFile.h"
#include "engine/prefs/PrefStore.h"
#include "engine/scene/World.h"
#include "game/state/StaticVariables.h"

namespace {

constexpr double kLoadingScreenMinimum = 2.0;

void LoadLevelScene(benchmark::State& state, const char* scene, bool transport) {
  engine::BuildSettings::Load(HARBOUR_DEFAULT_ASSETS);
  engine::PrefStore::OpenInMemory();
  engine::PrefStore::SetInt("Transport", transport ? 1 : 0);
  engine::PrefStore::SetInt("Passenger", transport ? 0 : 1);
  harbour::StaticVariables::my_levelSelected = transport ? 10 : 0;
  harbour::StaticVariables::my_levelSelectedP = transport ? 0 : 10;
  size_t objects = 0;
  double seconds = 0;
  for (auto _ : state) {
    auto world = std::make_unique<engine::World>(HARBOUR_DEFAULT_ASSETS);
    engine::Options options;
    options.headless = true;
    engine::InstallPlatform(*world, options);
    auto begin = std::chrono::steady_clock::now();
    world->StartScene(scene);
    world->Frame(1.0 / 60);  // the chosen level's components come to life
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    objects = world->objectCount();
    state.PauseTiming();
    world.reset();  // tearing down is not part of the load
    state.ResumeTiming();
  }
  state.counters["objects"] = double(objects);
  state.counters["of_2s"] = seconds / double(state.iterations()) / kLoadingScreenMinimum;
  engine::PrefStore::Close();
}

void BM_LoadTransportWithTenLevels(benchmark::State& state) { LoadLevelScene(state, "Transport", true); }
BENCHMARK(BM_LoadTransportWithTenLevels)->Unit(benchmark::kMillisecond);

void BM_LoadPassengersWithTenLevels(benchmark::State& state) { LoadLevelScene(state, "Passengers", false); }
BENCHMARK(BM_LoadPassengersWithTenLevels)->Unit(benchmark::kMillisecond);

// Only reading and checking the files, without building anything.
void BM_ReadTransportSceneFiles(benchmark::State& state) {
  engine::BuildSettings::Load(HARBOUR_DEFAULT_ASSETS);
  const std::filesystem::path scenes = std::filesystem::path(HARBOUR_DEFAULT_ASSETS) / "scenes";
  size_t roots = 0;
  for (auto _ : state) {
    engine::SceneData data = engine::ReadSceneFile(scenes / "Transport.json", scenes);
    roots = data.roots.size();
    benchmark::DoNotOptimize(roots);
  }
  state.counters["roots"] = double(roots);
}
BENCHMARK(BM_ReadTransportSceneFiles)->Unit(benchmark::kMillisecond);

}  // namespace
