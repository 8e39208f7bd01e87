/*
 * Keeps a body's settings and velocities usable whether or not it is in a physics world. While
 * state_ is set, velocities are read from the Bullet body; otherwise the velocity_ and
 * angularVelocity_ fields answer. Enabling registers the body with the world's PhysicsWorld, and
 * disabling or destroying it unregisters it.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/data/Registry.h"
#include "engine/physics/PhysicsState.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {

ENGINE_COMPONENT(Rigidbody) {
  r.Field("mass", &Rigidbody::mass);
  r.Field("drag", &Rigidbody::drag);
  r.Field("angularDrag", &Rigidbody::angularDrag);
  r.Field("isKinematic", &Rigidbody::isKinematic);
  r.Field("useGravity", &Rigidbody::useGravity);
  r.Field("centerOfMass", &Rigidbody::centerOfMass);
  r.Field("freezePosition", &Rigidbody::freezePosition);
  r.Field("freezeRotation", &Rigidbody::freezeRotation);
}

// Velocities are read through the accessors, so copying a simulated body takes its current Bullet
// speed instead of an older field value. physics_ and state_ stay null: the copy has to register
// on its own.
Rigidbody::Rigidbody(const Rigidbody& other)
    : Component(other),
      mass(other.mass),
      drag(other.drag),
      angularDrag(other.angularDrag),
      isKinematic(other.isKinematic),
      useGravity(other.useGravity),
      centerOfMass(other.centerOfMass),
      freezePosition(other.freezePosition),
      freezeRotation(other.freezeRotation),
      velocity_(other.velocity()),
      angularVelocity_(other.angularVelocity()) {}

Rigidbody::~Rigidbody() {
  if (physics_) physics_->Unregister(*this);
}

Vec3 Rigidbody::velocity() const { return state_ ? ToVec3(state_->body->getLinearVelocity()) : velocity_; }

void Rigidbody::SetVelocity(const Vec3& v) {
  velocity_ = v;
  if (!state_ || state_->kinematic) return;  // a kinematic body's velocity comes from its motion
  state_->body->setLinearVelocity(ToBt(v));
  // Setting a velocity does not wake a sleeping Bullet body; without this it would stay where it
  // rests.
  state_->body->activate(true);
}

Vec3 Rigidbody::angularVelocity() const {
  return state_ ? ToVec3(state_->body->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const Vec3& w) {
  angularVelocity_ = w;
  if (!state_ || state_->kinematic) return;
  state_->body->setAngularVelocity(ToBt(w));
  state_->body->activate(true);
}

void Rigidbody::SetKinematic(bool kinematic) {
  isKinematic = kinematic;
  if (physics_) physics_->ApplyBodySettings(*this);
}

void Rigidbody::Teleport(const Vec3& position, const Quat& rotation) {
  transform().SetPosition(position);
  transform().SetRotation(rotation);
  // Outside a physics world there is no sweep to skip, so only the transform changes.
  if (physics_) physics_->Teleported(gameObject());
}

void Rigidbody::OnEnabled() {
  if (auto* physics = world().GetSystem<PhysicsWorld>()) physics->Register(*this);
}

void Rigidbody::OnDisabled() {
  if (physics_) physics_->Unregister(*this);
}

}  // namespace engine
