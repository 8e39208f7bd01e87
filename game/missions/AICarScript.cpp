/*
 * Each Update works in a fixed order: Navigate sets the steering and waypoint index, the front
 * wheels' speed gives the engine speed, ShiftGears picks a gear from it, and only then are torque,
 * steering and brakes written to the wheels. Start gathers the waypoints and the body beforehand.
 * makeMeStop and makeMeMove only change torque and brake values, which reach the wheels in the
 * next Update.
 */
#include "game/missions/AICarScript.h"

#include <algorithm>

#include "engine/data/Codec.h"
#include "engine/data/Registry.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"

namespace harbour {

namespace {

// Walks depth first, a parent before its own children, so the order in the scene tree is the
// driving order. The container itself is not a waypoint, but nested objects are.
void CollectBelow(engine::GameObject& o, std::vector<engine::Ref<engine::Transform>>& out) {
  for (engine::GameObject* child : o.children()) {
    out.emplace_back(&child->transform);
    CollectBelow(*child, out);
  }
}

float RpmOf(const engine::Ref<engine::WheelCollider>& wheel) { return wheel ? wheel->rpm() : 0; }

}  // namespace

void AICarScript::Validate() const {
  if (GearRatio.empty()) throw engine::FieldCheck("GearRatio", "needs at least one gear");
  const std::pair<const char*, const engine::Ref<engine::WheelCollider>*> wheels[] = {
      {"FrontLeftWheel", &FrontLeftWheel},
      {"FrontRightWheel", &FrontRightWheel},
      {"RearLeftWheel", &RearLeftWheel},
      {"RearRightWheel", &RearRightWheel}};
  for (const auto& [name, wheel] : wheels)
    if (!*wheel) throw engine::FieldCheck(name, "names no wheel collider");
}

void AICarScript::Start() {
  body_ = GetComponent<engine::Rigidbody>();
  if (body_) {
    // Only the height is replaced; the centre keeps its sideways and lengthwise place.
    engine::Vec3 centre = body_->centerOfMass;
    centre.y = vehicleCenterOfMass;
    body_->centerOfMass = centre;
  }
  // Starting from an empty list keeps a repeated Start from doubling the route.
  waypoints.clear();
  if (waypointContainer) CollectBelow(*waypointContainer, waypoints);
}

// The index is clamped, so with three gears a CurrentGear of 7 reads the last one; an empty list
// counts as a ratio of 1.
float AICarScript::Ratio() const {
  if (GearRatio.empty()) return 1;
  return GearRatio[size_t(std::clamp(CurrentGear, 0, int(GearRatio.size()) - 1))];
}

void AICarScript::Update() {
  if (body_) body_->drag = glm::length(body_->velocity()) / 10;
  Navigate();

  // This still uses the gear from before the shift: wheels at 10 and 14 rpm with a ratio of 2 give
  // 24.
  EngineRPM = (RpmOf(FrontLeftWheel) + RpmOf(FrontRightWheel)) / 2 * Ratio();
  ShiftGears();

  // Ratio is read again because ShiftGears may have changed the gear. Torque 20 through a ratio of
  // 2 gives 15 for each front wheel; a zero ratio gives no drive instead of a division by zero.
  const float drive = Ratio() != 0 ? EngineTorque / Ratio() * 1.5f : 0;
  for (auto* wheel : {FrontLeftWheel.get(), FrontRightWheel.get()})
    if (wheel) {
      wheel->motorTorque = drive;
      wheel->steerAngle = inputSteer * steeringSharpness;
    }
  for (auto* wheel : {RearLeftWheel.get(), RearRightWheel.get()})
    if (wheel) wheel->brakeTorque = BrakePower;

  // Navigate wraps at the end of the list, so driving reaches index 100 only on a route of at
  // least 101 waypoints.
  if (currentWaypoint == kStopWaypoint && !loopBool) {
    // The end of a drive that does not loop: stopped for good.
    EngineTorque = 0;
    for (auto* wheel : {FrontLeftWheel.get(), FrontRightWheel.get()})
      if (wheel) wheel->brakeTorque = 50;
    if (body_) body_->SetKinematic(true);
  }
}

void AICarScript::Navigate() {
  if (waypoints.empty()) return;
  currentWaypoint = std::clamp(currentWaypoint, 0, int(waypoints.size()) - 1);
  engine::Transform* wp = waypoints[size_t(currentWaypoint)].get();
  if (!wp) return;
  engine::Vec3 goal = wp->position();
  // The goal is brought to the vehicle's own height, so a waypoint placed higher or lower does not
  // add to the distance.
  goal.y = transform().position().y;
  const engine::Vec3 rel = transform().InverseTransformPoint(goal);
  const float distance = glm::length(rel);
  // The sideways share of the distance is the sine of the bearing: a goal 3 to the right and 4
  // ahead gives 0.6, which at a sharpness of 12 steers 7.2 degrees. Almost on the goal, the wheels
  // go straight.
  inputSteer = distance > 1e-5f ? rel.x / distance : 0;
  if (distance < kArrivalDistance) {
    ++currentWaypoint;
    if (currentWaypoint >= int(waypoints.size())) currentWaypoint = 0;
  }
}

// Both searches test a gear by the engine speed it would give at the front left wheel's present
// speed. With ratios 4, 2, 1 and limits 20 and 10, a wheel at 8 rpm makes 32 in gear 0 and shifts
// up to gear 1, which makes 16. At 4 rpm gear 1 makes 8, and the search from the top comes down to
// gear 0 with 16. If no gear fits, the current one stays.
void AICarScript::ShiftGears() {
  const float wheelRpm = RpmOf(FrontLeftWheel);
  const int gears = int(GearRatio.size());
  if (EngineRPM >= MaxEngineRPM) {
    for (int i = 0; i < gears; ++i)
      if (GearRatio[size_t(i)] * wheelRpm < MaxEngineRPM) {
        CurrentGear = i;
        break;
      }
  }
  if (EngineRPM <= MinEngineRPM) {
    for (int j = gears - 1; j >= 0; --j)
      if (GearRatio[size_t(j)] * wheelRpm > MinEngineRPM) {
        CurrentGear = j;
        break;
      }
  }
}

void AICarScript::makeMeStop() {
  EngineTorque = 0;
  BrakePower = 200;
}

// Replaces whatever torque was set before, and releases the rear brakes that makeMeStop applied.
void AICarScript::makeMeMove() {
  EngineTorque = 100;
  BrakePower = 0;
}

ENGINE_COMPONENT(AICarScript) {
  r.Field("loopBool", &AICarScript::loopBool);
  r.Field("FrontLeftWheel", &AICarScript::FrontLeftWheel);
  r.Field("FrontRightWheel", &AICarScript::FrontRightWheel);
  r.Field("RearLeftWheel", &AICarScript::RearLeftWheel);
  r.Field("RearRightWheel", &AICarScript::RearRightWheel);
  r.Field("vehicleCenterOfMass", &AICarScript::vehicleCenterOfMass);
  r.Field("steeringSharpness", &AICarScript::steeringSharpness);
  r.Field("GearRatio", &AICarScript::GearRatio);
  r.Field("CurrentGear", &AICarScript::CurrentGear);
  r.Field("EngineTorque", &AICarScript::EngineTorque);
  r.Field("BrakePower", &AICarScript::BrakePower);
  r.Field("MaxEngineRPM", &AICarScript::MaxEngineRPM);
  r.Field("MinEngineRPM", &AICarScript::MinEngineRPM);
  r.Field("waypointContainer", &AICarScript::waypointContainer);
  r.Field("currentWaypoint", &AICarScript::currentWaypoint);
  r.Op("makeMeStop", &AICarScript::makeMeStop);
  r.Op("makeMeMove", &AICarScript::makeMeMove);
}

}  // namespace harbour
