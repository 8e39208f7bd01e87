/*
 * Each Update first settles which waypoint is current and then moves towards it in one of two
 * ways. Without a rigid body the position is stepped directly; with one, Sail sets velocities and
 * physics does the moving. Start has to run first, as Update does nothing until the transform is
 * cached. OnRequestToSetInitialPosition rewinds the route and clears mb_IsStart, so the object
 * waits there until that flag is set again.
 */
#include "game/missions/AIWayPointMovement.h"

#include <algorithm>
#include <cmath>

#include "engine/data/Registry.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"

namespace harbour {

void AIWayPointMovement::Start() {
  _transform = &transform();
  body_ = GetComponent<engine::Rigidbody>();
}

void AIWayPointMovement::Update() {
  if (!mb_IsStart || _WayPoints.empty() || !_transform) return;
  const int last = int(_WayPoints.size()) - 1;
  waypointID = std::clamp(waypointID, 0, last);
  engine::Transform* target = _WayPoints[waypointID].get();
  // An empty waypoint slot halts the route here, as nothing steps over it.
  if (!target) return;
  engine::Vec3 here = _transform->position();
  // Height counts in this distance, although Sail steers on the level. At most one waypoint is
  // passed per frame, and the new target is already used for this frame's move.
  if (glm::distance(here, target->position()) <= _fWayPointRadius) {
    if (waypointID == last && loopPath) {
      waypointID = 0;
      target = _WayPoints[0].get();
      if (!target) return;
    } else if (waypointID == last) {
      // A passenger who has walked in through the door is aboard: out of sight from now on.
      if (hideAtEnd) gameObject().SetActive(false);
    } else {
      ++waypointID;
      target = _WayPoints[waypointID].get();
      if (!target) return;
    }
  }
  const engine::Vec3 goal = target->position();
  if (body_) {
    // At the end of a route that does not loop it lies where it arrived.
    const bool arrived = waypointID == last && !loopPath && glm::distance(here, goal) <= _fWayPointRadius;
    // Repeated every frame after arrival, so a push from another body does not set it drifting. A
    // kinematic body goes to Sail instead, which leaves it alone.
    if (arrived && !body_->isKinematic) {
      body_->SetVelocity(engine::Vec3(0));
      body_->SetAngularVelocity(engine::Vec3(0));
    } else {
      Sail(goal);
    }
    return;
  }
  const engine::Vec3 toGoal = goal - here;
  const float distance = glm::length(toGoal);
  const float step = mf_Speed * time().deltaTime;
  // Landing on the goal when it is within one step prevents overshooting, and also avoids dividing
  // by a zero distance. At speed 2 and a frame of 0.02 seconds the step is 0.04.
  _transform->SetPosition(distance <= step ? goal : here + toGoal * (step / distance));
  // Facing a point it already stands on has no direction.
  if (mb_IsOrientToPath && glm::length(goal - _transform->position()) > 1e-4f) _transform->LookAt(goal);
}

void AIWayPointMovement::Sail(const engine::Vec3& goal) {
  if (body_->isKinematic) return;  // held
  engine::Vec3 toGoal = goal - _transform->position();
  // Sailing is level: a waypoint's height affects neither the course nor the speed.
  toGoal.y = 0;
  const float distance = glm::length(toGoal);
  // Without orientation the body slides straight at the goal at full speed and its rotation is not
  // touched.
  if (!mb_IsOrientToPath) {
    body_->SetVelocity(distance > 1e-4f ? toGoal * (mf_Speed / distance) : engine::Vec3(0));
    return;
  }
  // Ahead along its own heading, turning towards the goal, slower while it faces away.
  const engine::Vec3 facing = _transform->forward();
  // Measured from the z axis towards x, so facing along z is 0 degrees and along x is 90. The
  // wanted course uses the same measure, which lets the two be compared.
  const float heading = glm::degrees(std::atan2(facing.x, facing.z));
  const float wanted = distance > 1e-4f ? glm::degrees(std::atan2(toGoal.x, toGoal.z)) : heading;
  const float turn = engine::DeltaAngle(heading, wanted);
  // The rate is twice the remaining angle, so the turn eases off as the bow lines up: 10 degrees
  // off turns at 20 a second, while 40 off would give 80 and is capped at mf_TurnSpeed.
  const float rate = std::clamp(turn * 2, -mf_TurnSpeed, mf_TurnSpeed);
  body_->SetAngularVelocity(engine::Vec3(0, glm::radians(rate), 0));
  // Facing the goal gives full speed and 60 degrees off gives half. From 90 degrees on the floor
  // of 0.3 applies, so the ship keeps way on while it comes round.
  const float ahead = std::max(0.3f, std::cos(glm::radians(std::min(std::abs(turn), 90.0f))));
  engine::Vec3 forward(facing.x, 0, facing.z);
  // A pitched hull has a shortened level heading; normalizing it keeps the speed independent of
  // the pitch.
  if (glm::length(forward) > 1e-4f) forward = glm::normalize(forward);
  body_->SetVelocity(forward * (mf_Speed * ahead));
}

void AIWayPointMovement::OnRequestToSetInitialPosition() {
  waypointID = 0;
  if (!_WayPoints.empty() && _WayPoints[0]) transform().SetPosition(_WayPoints[0]->position());
  mb_IsStart = false;
}

ENGINE_COMPONENT(AIWayPointMovement) {
  r.Field("mb_IsStart", &AIWayPointMovement::mb_IsStart);
  r.Field("mb_IsOrientToPath", &AIWayPointMovement::mb_IsOrientToPath);
  r.Field("_WayPoints", &AIWayPointMovement::_WayPoints);
  r.Field("mf_Speed", &AIWayPointMovement::mf_Speed);
  r.Field("_fWayPointRadius", &AIWayPointMovement::_fWayPointRadius);
  r.Field("waypointID", &AIWayPointMovement::waypointID);
  r.Field("hideAtEnd", &AIWayPointMovement::hideAtEnd);
  r.Field("loopPath", &AIWayPointMovement::loopPath);
  r.Field("mf_TurnSpeed", &AIWayPointMovement::mf_TurnSpeed);
  r.Op("OnRequestToSetInitialPosition", &AIWayPointMovement::OnRequestToSetInitialPosition);
}

}  // namespace harbour
