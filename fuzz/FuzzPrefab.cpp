// Prefab resources (assets/resources/<Name>.json): read like World::Prefab reads them, then
// built as an instantiation would.
#include "engine/data/SceneFile.h"
#include "engine/scene/World.h"
#include "fuzz/FuzzData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::Quiet();
  try {
    engine::SceneData prefab =
        engine::ParseSceneText(fuzzing::Text(data, size), "resources/fuzz.json", fuzzing::Assets() / "resources");
    engine::World world(fuzzing::Assets());
    world.CheckScene(prefab);
  } catch (const engine::DataError&) {
  }
  return 0;
}
