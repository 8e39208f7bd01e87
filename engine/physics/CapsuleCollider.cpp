/*
 * Builds a Bullet capsule from the radius, height and axis, with the world scale baked into its
 * numbers.
 */
#include "engine/physics/CapsuleCollider.h"

#include <btBulletCollisionCommon.h>

#include "engine/data/Registry.h"

namespace engine {

ENGINE_COMPONENT(CapsuleCollider) {
  r.Base<Collider>();
  r.Field("radius", &CapsuleCollider::radius);
  r.Field("height", &CapsuleCollider::height);
  r.Field("direction", &CapsuleCollider::direction);
}

std::unique_ptr<btConvexShape> CapsuleCollider::CreateShape(const Vec3& worldScale) const {
  const int axis = int(direction);
  Vec3 s = glm::abs(worldScale);
  // With axis Y, scale (2, 3, 1), radius 0.5 and height 2, across is 2 and r is 1; between is then
  // 6 - 2 = 4, which keeps the capsule 6 from end to end.
  float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
  float r = std::max(std::abs(radius) * across, 1e-4f);
  // Bullet's height is between the two cap centres.
  float between = std::max(std::abs(height) * s[axis] - 2 * r, 0.0f);
  switch (axis) {
    case 0:
      return std::make_unique<btCapsuleShapeX>(r, between);
    case 2:
      return std::make_unique<btCapsuleShapeZ>(r, between);
    default:
      return std::make_unique<btCapsuleShape>(r, between);
  }
}

}  // namespace engine
