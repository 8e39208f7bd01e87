#include "game/ship/ShipController.h"

#include <algorithm>
#include <cmath>
#include "engine/data/Registry.h"

#include "engine/physics/Collider.h"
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
constexpr float kLookAhead = 0.3f;  // how close ahead a solid counts as holding the ship
}  // namespace

void ShipController::Start() {
  Instance = this;
  mTrans = &transform();
  mStats = GetComponent<GameShip>();
  if (engine::GameObject* wheel = world().FindWithTag(tags::kSteer)) steerValue = wheel->GetComponent<SteeringWheel>();
  myrigidbody = GetComponent<engine::Rigidbody>();
  for (engine::Collider* c : gameObject().GetComponents<engine::Collider>())
    if (!c->isTrigger) {
      hull_ = c;
      break;
    }
  waterline_ = transform().position().y;
  aground_ = false;
}

void ShipController::OnDestroyed() {
  if (Instance == this) Instance = nullptr;
}

void ShipController::UpdateInput() {
  if (steerValue) mInput.x = steerValue->GetClampedValue();
}

void ShipController::ProbeShallows() {
  bool ground = false;
  for (auto& point : raycastPoints) {
    if (!point) continue;
    engine::Vec3 from = point->position() + engine::Vec3(0, kProbeHeight, 0);
    if (engine::Physics::Raycast(world(), from, {0, -1, 0}, kProbeHeight, raycastMask)) {
      ground = true;
      break;
    }
  }
  if (ground && !shallowWater) {
    shallowWater = true;
    aground_ = true;
  } else if (!ground && aground_) {
    // Backed off the shallows: the stop this probe made is lifted, and only that one (a
    // flag some other part set since is theirs to clear).
    aground_ = false;
    if (shallowWater) shallowWater = false;
  } else if (!shallowWater) {
    aground_ = false;
  }
}

void ShipController::Sail(const engine::Quat& rotation, const engine::Vec3& step) {
  engine::Vec3 at = mTrans->position();
  if (!hull_ || obstacleMask.value == 0) {
    blocked_ = false;
    mTrans->SetPositionAndRotation(at + step, rotation);
    return;
  }
  engine::Physics::Move move =
      engine::Physics::MoveAndSlide(world(), *hull_, at, rotation, step, obstacleMask, /*horizontal=*/true);
  if (move.blocked) {
    // Pressing on a quay takes the way off the ship: it keeps only the speed it really made
    // along its heading (being pushed off a quay it swung into is not way made or lost).
    float asked = glm::length(step);
    if (asked > 1e-5f) {
      float made = std::clamp(glm::dot(move.position - move.freed, step) / (asked * asked), 0.0f, 1.0f);
      mSpeed *= made;
      mTargetSpeed = std::min(mTargetSpeed, std::max(0.0f, mSpeed));
    }
  }
  move.position.y = waterline_;
  mTrans->SetPositionAndRotation(move.position, rotation);
  // Held against something: a solid right ahead of the way the ship is going (or is being
  // driven), however little way it still makes.
  const float way = std::abs(mSpeed) > 0.01f ? mSpeed : mInput.y;
  blocked_ = false;
  if (way != 0) {
    const engine::Vec3 ahead = rotation * engine::kForward * (way > 0 ? kLookAhead : -kLookAhead);
    blocked_ = bool(
        engine::Physics::SweepShape(world(), *hull_, rotation, move.position, move.position + ahead, obstacleMask));
  }
}

void ShipController::AfterUpdate() {
  using engine::Clamp01;
  using engine::Lerp;
  // A kinematic ship is frozen: nothing decays, nothing moves.
  if (myrigidbody && myrigidbody->isKinematic) return;
  const float dt = time().deltaTime;
  if (controlledByInput) UpdateInput();
  // Ground under any probe point stops the ship.
  if (!raycastPoints.empty()) ProbeShallows();
  if (shallowWater) mInput.y = 0;
  // Decay, from the values before this step: sharp steering bleeds speed.
  mTargetSpeed = Lerp(mTargetSpeed, 0, dt * (std::abs(mTargetSteering) + 0.5f));
  mTargetSteering = Lerp(mTargetSteering, 0, dt * 3);
  // Throttle.
  mTargetSpeed = shallowWater ? 0 : Clamp01(mTargetSpeed + dt * mSensitivity.y * mInput.y);
  // Speed.
  mSpeed = Lerp(mSpeed, mTargetSpeed, dt * (shallowWater ? 3.0f : 2.0f));
  // Steering: the slower the ship, the less the wheel does.
  mTargetSteering = std::clamp(mTargetSteering + dt * mSensitivity.x * mInput.x * (0.2f * mSpeed + 0.1f), -1.0f, 1.0f);
  mSteering = Lerp(mSteering, mTargetSteering, dt * 2);
  if (!mStats) return;
  // Turn about the vertical axis, then move along the new heading. Only the heading is kept:
  // whatever the ship touched, it never heels or pitches.
  const engine::Vec3 facing = mTrans->rotation() * engine::kForward;
  const float heading = glm::degrees(std::atan2(facing.x, facing.z)) + mStats->turningSpeed() * dt * mSteering;
  const engine::Quat rotation = engine::AngleAxis(heading, engine::kUp);
  Sail(rotation, rotation * engine::kForward * (mStats->movementSpeed() * dt * mSpeed));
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
  r.Field("obstacleMask", &ShipController::obstacleMask);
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
