/*
 * Casts a ray every update from the object's position and gives the object it hits a rigid body.
 */
#include "game/presentation/guessobject.h"

#include "engine/data/Registry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace harbour {

void guessobject::Update() {
  auto hit = engine::Physics::Raycast(world(), transform().position(), engine::kForward, kReach);
  if (!hit) return;
  engine::GameObject& o = hit->collider->gameObject();
  // The ray can hit the same object on many updates, so this check keeps it to one body.
  if (o.GetComponent<engine::Rigidbody>()) return;
  o.AddComponent<engine::Rigidbody>()->mass = 50;
}

ENGINE_COMPONENT(guessobject) {}

}  // namespace harbour
