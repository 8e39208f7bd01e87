/*
 * Turns off vertical sync once, then compares the target each update, so a value changed elsewhere
 * is put back.
 */
#include "game/presentation/fpsset.h"

#include "engine/data/Registry.h"
#include "engine/platform/FrameRate.h"

namespace harbour {

void fpsset::Start() { engine::FrameRate::vSync = false; }

void fpsset::Update() {
  if (engine::FrameRate::targetFrameRate != target) engine::FrameRate::targetFrameRate = target;
}

ENGINE_COMPONENT(fpsset) { r.Field("target", &fpsset::target); }

}  // namespace harbour
