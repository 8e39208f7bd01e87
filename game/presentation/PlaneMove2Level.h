#pragma once
// Three planes landing one after another, 20, 30 and 40 s after the level starts.
#include <vector>
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace harbour {

class PlaneMove2Level : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> Toys;

  void Start() override;
  void Land();
};

}  // namespace harbour
