// One frame of transport level 1 with the ship under way: the game's own frame (headless,
// twenty seconds in, the ship circling in open water), the renderer's work on the CPU
// (gathering the scene and the interface for one camera), and a whole drawn frame (ten
// seconds in, the ship going straight ahead) on the offscreen GL driver, against a bare
// clear-and-swap of the same window. The frames also run with ten times the level's idle
// scenery (nine more harbours of it, kilometres away): what does nothing should cost
// nothing, so those figures should barely move.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "allocation_count.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Gl.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/gl/CameraView.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/render/gl/RenderQueue.h"
#include "engine/render/gl/UiGeometry.h"
#include "engine/scene/World.h"
#include "sailing_level.h"

namespace {

using bench::kDt;

// The frames a benchmark times, out of line so an instruction count can pick them out:
// valgrind --tool=callgrind --toggle-collect='*MeasuredFrame*' ...
[[gnu::noinline]] void MeasuredFrame(engine::World& world) { world.Frame(kDt); }

// Arg: how many more copies of the idle scenery (0 or 9).
void BM_TransportLevel1Frame(benchmark::State& state) {
  auto world = bench::SailingLevel({.sceneryCopies = int(state.range(0))});
  for (auto _ : state) MeasuredFrame(*world);
  state.counters["objects"] = double(world->objectCount());
  if (auto* physics = world->GetSystem<engine::PhysicsWorld>()) {
    state.counters["colliders"] = double(physics->colliderCount());
    state.counters["bodies"] = double(physics->bodyCount());
    state.counters["triggerPairs"] = double(physics->triggerPairCount());
  }
}
BENCHMARK(BM_TransportLevel1Frame)->Arg(0)->Arg(9)->Unit(benchmark::kMicrosecond);

// Heap allocations of a frame once the level is under way: there should be none.
void BM_TransportLevel1Allocations(benchmark::State& state) {
  if (!bench::AllocationCountWorks()) {
    state.SkipWithError("operator new is not counted in this build");
    return;
  }
  auto world = bench::SailingLevel({});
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
  auto world = bench::SailingLevel({});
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
  state.counters["foamBoxes"] = double(queue.foam().size());
}
BENCHMARK(BM_TransportLevel1RenderGathering)->Unit(benchmark::kMicrosecond);

// The whole frame drawn, on the offscreen video driver's software GL (only its ratio to the
// bare frame below means anything). Arg: more copies of the idle scenery, as above.
void BM_TransportLevel1DrawnFrame(benchmark::State& state) {
  engine::Window window;
  if (!bench::OpenWindow(window, state)) return;
  auto world = bench::SailingLevel({.drawn = true, .sceneryCopies = int(state.range(0))});
  bench::Unpaced(world.get());
  for (auto _ : state) {
    world->Frame(kDt);
    window.Present();
  }
  state.counters["drawCalls"] = double(world->GetSystem<engine::GlRenderer>()->drawCalls());
  state.counters["triangles"] = double(world->GetSystem<engine::GlRenderer>()->triangles());
}
BENCHMARK(BM_TransportLevel1DrawnFrame)->Arg(0)->Arg(9)->Unit(benchmark::kMillisecond);

// The yardstick for a drawn frame: the same window cleared and swapped, nothing drawn,
// with at most two frames in flight as the renderer keeps them.
void BM_BareClearAndSwap(benchmark::State& state) {
  engine::Window window;
  if (!bench::OpenWindow(window, state)) return;
  bench::Unpaced();
  GLsync inFlight[2] = {nullptr, nullptr};
  std::uint64_t frame = 0;
  for (auto _ : state) {
    glViewport(0, 0, 1280, 720);
    glClearColor(0.4f, 0.6f, 0.8f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    GLsync& oldest = inFlight[frame++ % 2];
    if (oldest) {
      glClientWaitSync(oldest, GL_SYNC_FLUSH_COMMANDS_BIT, 1000000000ull);
      glDeleteSync(oldest);
    }
    oldest = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    window.Present();
  }
  for (GLsync f : inFlight)
    if (f) glDeleteSync(f);
}
BENCHMARK(BM_BareClearAndSwap)->Unit(benchmark::kMillisecond);

}  // namespace
