#include "game/ship/ShipController.h"

#include "engine/data/Registry.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/World.h"
#include "game/scenes/SceneNames.h"
#include "game/ship/GameShip.h"
#include "game/ship/SteeringWheel.h"

namespace harbour {

ShipController* ShipController::Instance = nullptr;
float ShipController::mSpeed = 0;
float ShipController::mTargetSpeed = 0;
bool ShipController::shallowWater = false;

namespace {
constexpr float kProbeHeight = 10;
}

void ShipController::Start() {
  Instance = this;
  mTrans = &transform();
  mStats = GetComponent<GameShip>();
  if (engine::GameObject* wheel = world().FindWithTag(tags::kSteer)) steerValue = wheel->GetComponent<SteeringWheel>();
  myrigidbody = GetComponent<engine::Rigidbody>();
}

void ShipController::OnDestroyed() {
  if (Instance == this) Instance = nullptr;
}

void ShipController::UpdateInput() {
  if (steerValue) mInput.x = steerValue->GetClampedValue();
}

void ShipController::ProbeShallows() {
  for (auto& point : raycastPoints) {
    if (!point) continue;
    engine::Vec3 from = point->position() + engine::Vec3(0, kProbeHeight, 0);
    if (engine::Physics::Raycast(world(), from, {0, -1, 0}, kProbeHeight, raycastMask)) {
      shallowWater = true;
      return;
    }
  }
}

void ShipController::AfterUpdate() {
  using engine::Clamp01;
  using engine::Lerp;
  // 1. A kinematic ship is frozen: nothing decays, nothing moves.
  if (myrigidbody && myrigidbody->isKinematic) return;
  const float dt = time().deltaTime;
  // 2.
  if (controlledByInput) UpdateInput();
  // 3. Ground under any probe point stops the ship; only other code releases it.
  if (!raycastPoints.empty()) ProbeShallows();
  // 4.
  if (shallowWater) mInput.y = 0;
  // 5. Decay, from the values before this step: sharp steering bleeds speed.
  mTargetSpeed = Lerp(mTargetSpeed, 0, dt * (std::abs(mTargetSteering) + 0.5f));
  mTargetSteering = Lerp(mTargetSteering, 0, dt * 3);
  // 6. Throttle.
  mTargetSpeed = shallowWater ? 0 : Clamp01(mTargetSpeed + dt * mSensitivity.y * mInput.y);
  // 7. Speed.
  mSpeed = Lerp(mSpeed, mTargetSpeed, dt * (shallowWater ? 3.0f : 2.0f));
  // 8. Steering: the slower the ship, the less the wheel does.
  mTargetSteering = std::clamp(mTargetSteering + dt * mSensitivity.x * mInput.x * (0.2f * mSpeed + 0.1f), -1.0f, 1.0f);
  mSteering = Lerp(mSteering, mTargetSteering, dt * 2);
  if (!mStats) return;
  // 9. Turn about the ship's own up axis.
  mTrans->SetLocalRotation(mTrans->localRotation() *
                           engine::AngleAxis(mStats->turningSpeed() * dt * mSteering, engine::kUp));
  // 10. Move along the new heading.
  mTrans->SetLocalPosition(mTrans->localPosition() +
                           mTrans->localRotation() * engine::kForward * (mStats->movementSpeed() * dt * mSpeed));
}

ShipController* ShipController::Find(engine::Transform& t) {
  for (engine::GameObject* o = &t.gameObject(); o; o = o->parent())
    if (auto* c = o->GetComponent<ShipController>()) return c;
  return nullptr;
}

ENGINE_COMPONENT(ShipController) {
  r.Field("controlledByInput", &ShipController::controlledByInput);
  r.Field("raycastPoints", &ShipController::raycastPoints);
  r.Field("raycastMask", &ShipController::raycastMask);
  r.Field("mInput", &ShipController::mInput);
  r.Field("mSensitivity", &ShipController::mSensitivity);
  r.Field("mSteering", &ShipController::mSteering);
  r.Field("mTargetSteering", &ShipController::mTargetSteering);
  r.Static("mSpeed", &ShipController::mSpeed);
  r.Static("mTargetSpeed", &ShipController::mTargetSpeed);
  r.Static("shallowWater", &ShipController::shallowWater);
  r.Op("UpdateInput", &ShipController::UpdateInput);
}

}  // namespace harbour
