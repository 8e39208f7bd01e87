#pragma once
// A double tap swaps between two camera objects.
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace harbour {

class SetRotateCam : public engine::Component {
 public:
  float Doubletaptimer = 0;  // game time of the last release
  float angle = 0;           // direction of the current drag, 0..360
  bool onhold = false;
  bool DoubbleTap = false;
  bool isRotateCam = false;
  engine::Vec3 initpos{0};
  engine::Vec2 init_touchpos{0};  // unused
  engine::Ref<engine::GameObject> MainCam;
  engine::Ref<engine::GameObject> RotCam;

  void Start() override;
  void Update() override;
};

}  // namespace harbour
