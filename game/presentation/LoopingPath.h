#pragma once
// Two road pieces scrolling towards -z without end: each jumps back ahead when it has gone
// by.
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace harbour {

class LoopingPath : public engine::Component {
 public:
  float speed = 0.2f;
  engine::Vec3 offset{0};
  engine::Ref<engine::GameObject> path2;

  void Start() override;
  void Update() override;
};

}  // namespace harbour
