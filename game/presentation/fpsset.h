#pragma once
// Asks for a frame rate: vertical sync off when it starts, and the window's target frame
// rate kept at `target`.
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace harbour {

class fpsset : public engine::Component {
 public:
  int target = 120;

  void Start() override;
  void Update() override;
};

}  // namespace harbour
