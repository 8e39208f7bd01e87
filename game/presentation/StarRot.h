#pragma once
// Spins its object a degree a frame about its own z axis.
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace harbour {

class StarRot : public engine::Component {
 public:
  void Update() override;
};

}  // namespace harbour
