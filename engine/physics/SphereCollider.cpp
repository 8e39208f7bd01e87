/*
 * Registers the sphere's radius and builds its Bullet shape.
 */
#include "engine/physics/SphereCollider.h"

#include <btBulletCollisionCommon.h>

#include "engine/data/Registry.h"

namespace engine {

ENGINE_COMPONENT(SphereCollider) {
  r.Base<Collider>();
  r.Field("radius", &SphereCollider::radius);
}

std::unique_ptr<btConvexShape> SphereCollider::CreateShape(const Vec3& worldScale) const {
  Vec3 s = glm::abs(worldScale);
  // Radius 0.5 at scale (1, -3, 2) gives 1.5; the floor keeps a zero radius or scale from
  // collapsing the sphere.
  float r = std::max(std::abs(radius) * std::max({s.x, s.y, s.z}), 1e-4f);
  return std::make_unique<btSphereShape>(r);
}

}  // namespace engine
