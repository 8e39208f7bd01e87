#pragma once
// A plane flying the scene's path named "Airoplane1" (a TweenPath), once, over 15 s.
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace harbour {

class AiroplaneMove1 : public engine::Component {
 public:
  static constexpr const char* kPath = "Airoplane1";
  static constexpr float kSeconds = 15;

  void Start() override;
};

}  // namespace harbour
