#pragma once
// Looks 10 units along the world's +z; whatever it finds there gets a rigid body (mass 50)
// if it has none, so it falls or can be knocked about.
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace harbour {

class guessobject : public engine::Component {
 public:
  static constexpr float kReach = 10;
  void Update() override;
};

}  // namespace harbour
