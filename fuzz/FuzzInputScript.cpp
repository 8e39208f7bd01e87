// Input scripts: parsed, then delivered frame by frame into a small world, as the runner does.
#include <stdexcept>

#include "engine/app/InputScript.h"
#include "engine/scene/World.h"
#include "fuzz/FuzzData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::Quiet();
  engine::InputScript script;
  try {
    script = engine::InputScript::Parse(fuzzing::Text(data, size), "fuzz.json");
  } catch (const std::runtime_error&) {
    return 0;
  }
  engine::World world;
  world.CreateObject("GearLever");
  constexpr double kDt = 1.0 / 30;
  for (int frame = 1; frame <= 90 && !script.finished(); ++frame) {
    script.Deliver(world, frame * kDt);
    world.Frame(kDt);
  }
  return 0;
}
