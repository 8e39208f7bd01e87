#pragma once
// Cycles the sky: the first of its four skies at the start, then every 5 s the second,
// third and fourth, round again from the fourth to the second (the first only at the start).
#include <vector>
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

#include "engine/render/RenderSettings.h"

namespace harbour {

class changeskibox : public engine::Component {
 public:
  engine::SkyMaterial boxe;
  std::vector<engine::SkyMaterial> themes;

  void Start() override;
  void Next();

 private:
  size_t shown_ = 0;
};

}  // namespace harbour
