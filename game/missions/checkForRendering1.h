#pragma once
// A road vehicle's eyes: every frame it looks 50 units ahead. The player's ship or another
// road vehicle there stops it (its body frozen, its driver off and braking); with nothing
// ahead a stopped vehicle drives on. One that stays stopped for 10 s is taken off the road
// with its parent object. Only `viewMask`'s layers are looked at, so scenery never hides
// what is ahead; the vehicle never sees itself.
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Layers.h"

namespace engine {
class Rigidbody;
}

namespace harbour {

class AICarScript;

class checkForRendering1 : public engine::Component {
 public:
  engine::Transform* target = nullptr;  // the vehicle's own transform, cached when it starts
  engine::LayerMask viewMask = engine::LayerMask::Everything();

  static constexpr float kViewDistance = 50;
  static constexpr float kRemoveAfter = 10;

  void Start() override;
  void Update() override;

  void StopMe();
  void StartMe();
  void tryingToRemoveMe();

 private:
  engine::Rigidbody* body_ = nullptr;
  AICarScript* driver_ = nullptr;
};

}  // namespace harbour
