#pragma once
// The gentle rise, fall and roll of a hull on the water, on the ship's "Bobble" child
// (the visible hull). Switched off (the component disabled) while the ship is moored; it
// eases back to rest rather than snapping.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace harbour {

class HullBob : public engine::Component {
 public:
  float heave = 0.12f;  // metres up and down
  float roll = 1.5f;    // degrees side to side
  float pitch = 0.8f;   // degrees bow to stern
  float period = 3.2f;  // seconds for one rise and fall

  void Start() override;
  void Update() override;
  void OnDisabled() override;

 private:
  engine::Vec3 restPosition_{0};
  engine::Quat restRotation_{1, 0, 0, 0};
  bool rested_ = false;
  double phase_ = 0;
};

}  // namespace harbour
