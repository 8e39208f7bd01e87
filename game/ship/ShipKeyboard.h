#pragma once
// Desktop keys drive the same on-screen controls a finger does, never the ship itself:
// 1-4 hold the lever at full ahead, slow ahead, neutral, reverse; W holds full ahead and
// S reverse; letting go returns the lever to neutral. Left/Right or A/D turn the wheel,
// which springs back when released. C presses the camera button.
#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace harbour {

class SteeringWheel;

class ShipKeyboard : public engine::Component {
 public:
  engine::Ref<engine::GameObject> cameraButton;  // the on-screen button C presses

  void Update() override;

 private:
  bool leverHeld_ = false;
  engine::Ref<SteeringWheel> wheel_;
  std::uint64_t lookedAt_ = 0;  // the scene's structure when the wheel was last looked for
};

}  // namespace harbour
