#include "engine/physics/Collider.h"

#include "engine/data/Registry.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {

// The base has no shape of its own: registered for its fields, not to be created by name.
ENGINE_STATICS(Collider) {
  r.Field("isTrigger", &Collider::isTrigger);
  r.Field("center", &Collider::center);
}

Collider::Collider(const Collider& other) : Component(other), isTrigger(other.isTrigger), center(other.center) {}

Collider::~Collider() {
  if (physics_) physics_->Unregister(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
  for (GameObject* o = &gameObject(); o; o = o->parent()) {
    if (o->destroyPending()) continue;
    for (Rigidbody* body : o->GetComponents<Rigidbody>())
      if (body->isActiveAndEnabled()) return body;
  }
  return nullptr;
}

void Collider::OnEnabled() {
  if (auto* physics = world().GetSystem<PhysicsWorld>()) physics->Register(*this);
}

void Collider::OnDisabled() {
  if (physics_) physics_->Unregister(*this);
}

}  // namespace engine
