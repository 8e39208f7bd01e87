#pragma once
// City blocks rolling past: each frame the object moves `speed` towards -z (per frame, not
// per second) and jumps back to 0 once its z passes 20.
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace harbour {

class MenuCityMoment : public engine::Component {
 public:
  float speed = 3;
  engine::Vec3 diff{0, 0, 3};

  void Update() override;
};

}  // namespace harbour
