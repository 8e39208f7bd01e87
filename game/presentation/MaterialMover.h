#pragma once
// Scrolls a named texture offset of its renderer's material at a steady rate, after the
// frame's updates. The renderer draws one material, so materialIndex has only 0 to name.
#include <string>
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace harbour {

class MaterialMover : public engine::Component {
 public:
  int materialIndex = 0;
  engine::Vec2 uvAnimationRate{1, 0};
  std::string textureName = "_MainTex";
  engine::Vec2 uvOffset{0};

  void Validate() const override;
  void AfterUpdate() override;
};

}  // namespace harbour
