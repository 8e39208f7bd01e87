#include "engine/physics/BoxCollider.h"

#include <btBulletCollisionCommon.h>

#include "engine/data/Registry.h"
#include "engine/physics/PhysicsState.h"

namespace engine {

ENGINE_COMPONENT(BoxCollider) {
  r.Base<Collider>();
  r.Field("size", &BoxCollider::size);
}

std::unique_ptr<btConvexShape> BoxCollider::CreateShape(const Vec3& worldScale) const {
  Vec3 half = glm::max(glm::abs(size * worldScale) * 0.5f, Vec3(1e-4f));
  auto box = std::make_unique<btBoxShape>(ToBt(half));
  // Bullet keeps its margin inside the box; a thin box needs a thinner margin.
  float smallest = std::min({half.x, half.y, half.z});
  box->setMargin(std::min(0.04f, smallest * 0.25f));
  return box;
}

}  // namespace engine
