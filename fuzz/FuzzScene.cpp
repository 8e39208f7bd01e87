// Scene files: parsed and built as a load would (every field read, every reference resolved,
// every check run), without bringing the objects to life.
#include "engine/data/SceneFile.h"
#include "engine/scene/World.h"
#include "fuzz/FuzzData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::Quiet();
  try {
    engine::SceneData scene =
        engine::ParseSceneText(fuzzing::Text(data, size), "fuzz.json", fuzzing::Assets() / "scenes");
    engine::World world(fuzzing::Assets());
    world.CheckScene(scene);
  } catch (const engine::DataError&) {
  }
  return 0;
}
