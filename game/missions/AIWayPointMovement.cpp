#include "game/missions/AIWayPointMovement.h"

#include <algorithm>

#include "engine/data/Registry.h"
#include "engine/scene/GameObject.h"

namespace harbour {

void AIWayPointMovement::Start() { _transform = &transform(); }

void AIWayPointMovement::Update() {
  if (!mb_IsStart || _WayPoints.empty() || !_transform) return;
  const int last = int(_WayPoints.size()) - 1;
  waypointID = std::clamp(waypointID, 0, last);
  engine::Transform* target = _WayPoints[waypointID].get();
  if (!target) return;
  engine::Vec3 here = _transform->position();
  if (glm::distance(here, target->position()) <= _fWayPointRadius) {
    if (waypointID == last) {
      // A passenger who has walked in through the door is aboard: out of sight from now on.
      if (hideAtEnd) gameObject().SetActive(false);
    } else {
      ++waypointID;
      target = _WayPoints[waypointID].get();
      if (!target) return;
    }
  }
  const engine::Vec3 goal = target->position();
  const engine::Vec3 toGoal = goal - here;
  const float distance = glm::length(toGoal);
  const float step = mf_Speed * time().deltaTime;
  _transform->SetPosition(distance <= step ? goal : here + toGoal * (step / distance));
  // Facing a point it already stands on has no direction.
  if (mb_IsOrientToPath && glm::length(goal - _transform->position()) > 1e-4f) _transform->LookAt(goal);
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
  r.Op("OnRequestToSetInitialPosition", &AIWayPointMovement::OnRequestToSetInitialPosition);
}

}  // namespace harbour
