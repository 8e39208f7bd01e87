#pragma once
// A sphere; a non-uniform scale grows it by its largest axis so it stays a sphere.
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
 public:
  float radius = 0.5f;

  float boundingRadius() const override { return std::abs(radius); }

 protected:
  std::array<float, 4> shapeParams() const override { return {radius, 0, 0, 0}; }
  std::unique_ptr<btConvexShape> CreateShape(const Vec3& worldScale) const override;
};

}  // namespace engine
