// Frame cost of a busy scene and the cost of delayed calls.
#include <benchmark/benchmark.h>

#include "engine/data/Registry.h"
#include "engine/scene/World.h"

namespace {

class Spinner : public engine::Component {
 public:
  float speed = 90;
  int calls = 0;
  void Update() override { transform().Rotate({0, speed * time().deltaTime, 0}); }
  void Tick() { ++calls; }
};

ENGINE_COMPONENT(Spinner) {
  r.Field("speed", &Spinner::speed);
  // Registers the name that Invoke is given below.
  r.Op("Tick", &Spinner::Tick);
}

void BM_FrameWith1000UpdatingObjects(benchmark::State& state) {
  engine::World world;
  for (int i = 0; i < 1000; ++i) {
    auto& o = world.CreateObject("Spinner" + std::to_string(i));
    // Rows of 40 along x: object 57 stands at x = 17, z = 1.
    o.transform.SetLocalPosition({float(i % 40), 0, float(i / 40)});
    o.AddComponent<Spinner>();
  }
  // One frame is run before timing starts, so first-frame work stays out of the figure.
  world.Frame(1.0 / 60);
  for (auto _ : state) world.Frame(1.0 / 60);
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_FrameWith1000UpdatingObjects);

void BM_Schedule10000DelayedCallsAndRunThem(benchmark::State& state) {
  engine::World world;
  auto* s = world.CreateObject("S").AddComponent<Spinner>();
  world.Frame(1.0 / 60);
  for (auto _ : state) {
    // Delays run from 0 to 0.099 s, with 100 calls sharing each, so the single 0.2 s frame passes
    // them all before the next round schedules more.
    for (int i = 0; i < 10000; ++i) s->Invoke("Tick", 0.001f * float(i % 100));
    world.Frame(0.2);  // all due
  }
  benchmark::DoNotOptimize(s->calls);
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_Schedule10000DelayedCallsAndRunThem);

}  // namespace
