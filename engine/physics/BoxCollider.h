#pragma once
// An oriented box, `size` across in the object's local space.
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
 public:
  Vec3 size{1, 1, 1};

  float boundingRadius() const override { return 0.5f * glm::length(size); }

 protected:
  std::array<float, 4> shapeParams() const override { return {size.x, size.y, size.z, 0}; }
  std::unique_ptr<btConvexShape> CreateShape(const Vec3& worldScale) const override;
};

}  // namespace engine
