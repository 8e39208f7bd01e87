/*
 * Ties a collider to the world's PhysicsWorld: enabling registers it, while disabling or
 * destroying it unregisters it through physics_, which is left to the friend PhysicsWorld to
 * assign. The rigid body it belongs to is looked up through the parents and cached against the
 * world's structure epoch.
 */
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

// Leaves physics_, state_ and the cached body at their defaults, so the copy never acts on the
// original's registration.
Collider::Collider(const Collider& other) : Component(other), isTrigger(other.isTrigger), center(other.center) {}

Collider::~Collider() {
  if (physics_) physics_->Unregister(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
  const std::uint64_t epoch = world().structureEpoch();
  if (bodyEpoch_ != epoch) {
    // A null result is cached too, so a static collider doesn't climb its parents on every call.
    body_ = FindRigidbody();
    bodyEpoch_ = epoch;
  }
  return body_;
}

Rigidbody* Collider::FindRigidbody() const {
  for (GameObject* o = &gameObject(); o; o = o->parent()) {
    if (o->destroyPending()) continue;
    for (auto& c : o->components())
      if (auto* body = dynamic_cast<Rigidbody*>(c.get()); body && !body->destroying() && body->isActiveAndEnabled())
        return body;
  }
  return nullptr;
}

void Collider::SettingsChanged() {
  if (physics_) physics_->SettingsChanged(*this);
}

void Collider::OnEnabled() {
  if (auto* physics = world().GetSystem<PhysicsWorld>()) physics->Register(*this);
}

void Collider::OnDisabled() {
  if (physics_) physics_->Unregister(*this);
}

}  // namespace engine
