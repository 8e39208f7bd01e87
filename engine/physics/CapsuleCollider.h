#pragma once
// A capsule along one local axis: `height` is end to end including both caps, so a height
// below 2 * radius is a sphere. The radius scales with the larger of the two other axes.
#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
 public:
  float radius = 0.5f;
  float height = 2;
  int direction = 1;  // 0 = X, 1 = Y, 2 = Z

 protected:
  std::array<float, 4> shapeParams() const override { return {radius, height, float(direction), 0}; }
  std::unique_ptr<btConvexShape> CreateShape(const Vec3& worldScale) const override;
};

}  // namespace engine
