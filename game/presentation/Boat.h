#pragma once
// Rocks its object on the waves: up and down about its height when it started, rolling a
// little a moment later.
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace harbour {

class Boat : public engine::Component {
 public:
  float orgY = 0;
  float waveSpeed = 1;
  float moveDis = 0.1f;

  void Start() override;
  void Update() override;
};

}  // namespace harbour
