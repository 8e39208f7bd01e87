#pragma once
// What the level benchmarks share: transport level 1 with the crane done and the ship at full
// ahead, built the same way for every benchmark that times its frames (headless: twenty
// seconds in, sailing a steady circle in open water with the wheel hard over; drawn: ten
// seconds in, still going straight ahead); the offscreen window they draw into; and frames
// that come as fast as they are made.
#include <benchmark/benchmark.h>

#include <memory>

namespace engine {
class World;
class Window;
}  // namespace engine

namespace bench {

inline constexpr double kDt = 1.0 / 60;

struct Sailing {
  bool drawn = false;     // the renderer joins once the ship is under way
  bool traffic = true;    // false: the road and sea traffic are switched off
  int sceneryCopies = 0;  // more copies of the level's idle scenery, kilometres away
};
std::unique_ptr<engine::World> SailingLevel(const Sailing& how);

// Nine (or `copies`) more copies of what only stands there in the level, 3 km apart and out
// of the harbour. Returns how many of the level's top objects each copy repeats.
size_t AddIdleScenery(engine::World& world, int copies);

// Opens the 1280x720 window on the offscreen video driver; false (the benchmark skipped with
// the reason) when there is none.
bool OpenWindow(engine::Window& window, benchmark::State& state);

// No waiting for the display or a target frame rate: a frame's time is its work. The level
// asks for its frame rate itself every frame (game/presentation/fpsset), so with a world
// that is switched off too.
void Unpaced(engine::World* world = nullptr);

}  // namespace bench
