#pragma once
// A camera that trails a target from behind and above, turning and climbing after it with
// damping, and always looking at it. Without a target it does nothing.
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace harbour {

class MenuCamForShip : public engine::Component {
 public:
  engine::Ref<engine::Transform> target;
  float distance = 15;
  float height = 5;
  float heightDamping = 3;
  float rotationDamping = 3;

  void Update() override;
};

}  // namespace harbour
