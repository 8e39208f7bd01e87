#include "game/presentation/StarRot.h"

#include "engine/data/Registry.h"

namespace harbour {

void StarRot::Update() {
  // The same turn every frame, worked out once: what Rotate({0, 0, -1}) turns by.
  static const engine::Quat kStep = engine::EulerToQuat({0, 0, -1});
  engine::Transform& t = transform();
  t.SetLocalRotation(t.localRotation() * kStep);
}

ENGINE_COMPONENT(StarRot) {}

}  // namespace harbour
