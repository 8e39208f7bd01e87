#include "engine/physics/Physics.h"

#include "engine/data/Registry.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/World.h"

namespace engine {

Vec3 Physics::gravity{0, -9.81f, 0};

ENGINE_STATICS(Physics) { r.Static("gravity", &Physics::gravity); }

std::optional<RaycastHit> Physics::Raycast(World& world, const Vec3& origin, const Vec3& direction, float maxDistance,
                                           LayerMask mask, bool hitTriggers) {
  PhysicsWorld* physics = world.GetSystem<PhysicsWorld>();
  if (!physics) return std::nullopt;
  return physics->Raycast(origin, direction, maxDistance, mask, hitTriggers);
}

std::vector<RaycastHit> Physics::RaycastAll(World& world, const Vec3& origin, const Vec3& direction, float maxDistance,
                                            LayerMask mask, bool hitTriggers) {
  PhysicsWorld* physics = world.GetSystem<PhysicsWorld>();
  if (!physics) return {};
  return physics->RaycastAll(origin, direction, maxDistance, mask, hitTriggers);
}

}  // namespace engine
