#include "game/missions/checkForRendering1.h"

#include "engine/data/Registry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/World.h"
#include "game/missions/AICarScript.h"
#include "game/scenes/SceneNames.h"

namespace harbour {

void checkForRendering1::Start() {
  target = &transform();
  body_ = GetComponent<engine::Rigidbody>();
  driver_ = GetComponent<AICarScript>();
}

void checkForRendering1::Update() {
  if (!target) return;
  // The vehicle's own colliders, its body's among them, are all on it or below it.
  const auto hit = engine::Physics::RaycastPast(world(), gameObject(), target->position(), target->forward(),
                                                kViewDistance, viewMask);
  const engine::GameObject* seen = hit ? &hit->collider->gameObject() : nullptr;
  const bool moving = body_ && !body_->isKinematic;
  if (seen) {
    if (seen->CompareTag(tags::kVehicle) || seen->CompareTag(tags::kAiCars) ||
        (seen->CompareTag(tags::kMainBus) && moving))
      StopMe();
  } else if (body_ && body_->isKinematic) {
    StartMe();
  }
}

void checkForRendering1::StopMe() {
  if (body_) body_->SetKinematic(true);
  if (driver_) {
    driver_->SetEnabled(false);
    driver_->EngineTorque = 0;
    driver_->BrakePower = 200;
  }
  Invoke(&checkForRendering1::tryingToRemoveMe, kRemoveAfter);
}

void checkForRendering1::StartMe() {
  if (body_) body_->SetKinematic(false);
  if (driver_) {
    driver_->SetEnabled(true);
    driver_->EngineTorque = 100;
    driver_->BrakePower = 0;
  }
  CancelInvoke(&checkForRendering1::tryingToRemoveMe);
}

void checkForRendering1::tryingToRemoveMe() {
  if (engine::GameObject* parent = gameObject().parent()) parent->SetActive(false);
}

ENGINE_COMPONENT(checkForRendering1) {
  r.Field("viewMask", &checkForRendering1::viewMask);
  r.Op("StopMe", &checkForRendering1::StopMe);
  r.Op("StartMe", &checkForRendering1::StartMe);
  r.Op("tryingToRemoveMe", &checkForRendering1::tryingToRemoveMe);
}

}  // namespace harbour
