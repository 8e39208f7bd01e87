#pragma once
// Moves its object along a list of waypoints at a constant speed once started, and stays
// on the last one. Passengers walk aboard and ashore with it; traffic follows paths.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace harbour {

class AIWayPointMovement : public engine::Component {
 public:
  bool mb_IsStart = false;         // moving
  bool mb_IsOrientToPath = false;  // face the waypoint it heads for
  std::vector<engine::Ref<engine::Transform>> _WayPoints;
  float mf_Speed = 2;                       // scene units per second
  float _fWayPointRadius = 1;               // arrival radius
  int waypointID = 0;                       // the waypoint being approached
  bool hideAtEnd = false;                   // steps out of sight on reaching the last waypoint
  engine::Transform* _transform = nullptr;  // own transform, cached when it starts

  void Start() override;
  void Update() override;

  void OnRequestToSetInitialPosition();
};

}  // namespace harbour
