#pragma once
// Three planes that land 20, 30 and 40 s after the start, then lift their noses and take
// off again.
#include <vector>
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace harbour {

class PlaneMove2Level1 : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> Toys;

  void Start() override;
};

}  // namespace harbour
