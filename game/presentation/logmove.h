#pragma once
// A log bobbing on the water: every half second a springy tween takes it up or down, the
// new one taking over from the last.
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace harbour {

class logmove : public engine::Component {
 public:
  engine::Ref<engine::GameObject> log;
  float upY = 124.3f;  // world heights it bobs between
  float downY = 124.0f;

  void Start() override;
  void Bob();

 private:
  bool up_ = true;
};

}  // namespace harbour
