/*
 * Moves an object to and fro between two scene objects. Start puts it at the first end, Update
 * turns and moves it towards the end that GO selects, and trigger contacts with the turn markers
 * are what flip GO, so Update itself never checks for arrival.
 */
#include "game/missions/StraightVehicle.h"

#include <algorithm>

#include "engine/data/Registry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/scenes/SceneNames.h"

namespace harbour {

void StraightVehicle::Start() {
  body_ = GetComponent<engine::Rigidbody>();
  GO = false;
  if (!initialPosition) return;
  const engine::Vec3 start = initialPosition->transform.position();
  if (body_)
    body_->Teleport(start, transform().rotation());
  else
    transform().SetPosition(start);
}

void StraightVehicle::Update() {
  const engine::Vec3 heading(0, GO ? kHeadingBack : kHeadingOut, 0);
  const engine::Quat facing = engine::EulerToQuat(heading);
  if (transform().localRotation() != facing) transform().SetLocalRotation(facing);

  engine::GameObject* end = GO ? initialPosition.get() : finalPosition.get();
  if (!end) return;
  const float dt = time().deltaTime;
  const float fraction = std::clamp(dt * kApproachRate, 0.0f, 1.0f);
  if (body_ && !body_->isKinematic) {
    // The same approach as a velocity, so the physics world can stop it against a hull.
    const engine::Vec3 toEnd = end->transform.position() - transform().position();
    // With dt 0.02 the fraction is 0.002, so at 100 units from the end the velocity is 100 * 0.002
    // / 0.02 = 10 units per second. A zero dt would mean dividing by zero, hence the explicit
    // stop.
    body_->SetVelocity(dt > 0 ? toEnd * (fraction / dt) : engine::Vec3(0));
    return;
  }
  // A kinematic body stays where it is, so freezing it halts the shuttle.
  if (body_) return;  // held
  const engine::Vec3 here = transform().localPosition();
  transform().SetLocalPosition(engine::Lerp(here, end->transform.localPosition(), fraction));
}

void StraightVehicle::OnTriggerEntered(engine::Collider& other) {
  const engine::GameObject& marker = other.gameObject();
  if (marker.CompareTag(tags::kTurnToFinal)) GO = false;
  if (marker.CompareTag(tags::kTurnToInitial)) GO = true;
}

ENGINE_COMPONENT(StraightVehicle) {
  r.Field("initialPosition", &StraightVehicle::initialPosition);
  r.Field("finalPosition", &StraightVehicle::finalPosition);
  r.Field("GO", &StraightVehicle::GO);
}

}  // namespace harbour
