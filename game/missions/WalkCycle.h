#pragma once
// The visible stride of a simple figure: while the figure moves, swings its children
// "LegL"/"LegR" and "ArmL"/"ArmR" (where present) to and fro about their local x axis,
// in step with the distance covered; standing still, they ease back to rest.
#include <array>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace harbour {

class WalkCycle : public engine::Component {
 public:
  float strideLength = 1.2f;  // scene units covered by one full left-right cycle
  float legSwing = 28;        // degrees either way at full stride
  float armSwing = 22;
  float settleRate = 8;  // how fast the swing fades in and out (per second)

  void OnEnabled() override;
  void Start() override;
  void Update() override;

  float swing() const { return amount_; }  // 0 standing .. 1 full stride

 private:
  struct Limb {
    engine::Ref<engine::Transform> bone;
    engine::Quat rest{1, 0, 0, 0};
    float sign = 1;  // which way this limb swings at phase 0
    bool arm = false;
    // The turn last given to the bone and the angle it came from: while the angle stays (a
    // figure standing still) a bone that still has that turn is left as it is.
    float degrees = 0;
    engine::Quat given{1, 0, 0, 0};
    bool posed = false;
  };
  std::array<Limb, 4> limbs_;
  engine::Vec3 lastPosition_{0};
  double phase_ = 0;  // radians
  float amount_ = 0;
};

}  // namespace harbour
