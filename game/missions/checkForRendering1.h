#pragma once
// A road vehicle's eyes: every frame it looks 50 units ahead. The player's ship or another
// road vehicle there stops it (its body frozen, its driver off and braking); with nothing
// ahead a stopped vehicle drives on. One that stays stopped for 10 s is taken off the road
// with its parent object. Only `viewMask`'s layers are looked at, so scenery never hides
// what is ahead; the vehicle never sees itself. The ray is cast only when some collider on
// those layers is near enough to be on it: with none, it would meet nothing.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Layers.h"

namespace engine {
class Collider;
class Rigidbody;
}  // namespace engine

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
  // Whether some collider the ray could meet comes within its reach.
  bool AnythingInView(const engine::Vec3& origin, const engine::Vec3& direction);

  engine::Rigidbody* body_ = nullptr;
  AICarScript* driver_ = nullptr;
  // The colliders on viewMask's layers that are not the vehicle's own, as of the world's
  // structure epoch `inViewAt_` and the mask `inViewMask_`.
  std::vector<const engine::Collider*> inView_;
  std::uint64_t inViewAt_ = ~std::uint64_t(0);
  unsigned inViewMask_ = 0;
};

}  // namespace harbour
