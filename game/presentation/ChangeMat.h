#pragma once
// Swaps its renderer's material: the first of its themes at the start, then every 2 s the
// second and the first in turn.
#include <vector>
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

#include "engine/render/Material.h"

namespace harbour {

class ChangeMat : public engine::Component {
 public:
  std::vector<engine::Material> themes;

  void Start() override;
  void Swap();

 private:
  bool second_ = false;
};

}  // namespace harbour
