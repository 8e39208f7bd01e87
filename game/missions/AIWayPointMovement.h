#pragma once
// Moves its object along a list of waypoints at a constant speed once started, and stays
// on the last one (or, with loopPath, goes round again). Passengers walk aboard and ashore
// with it, placed step by step. A ship of the traffic has a dynamic rigid body: it is sailed
// by its velocity instead, along its heading and turning towards the waypoint at most
// mf_TurnSpeed degrees a second, so hulls and quays stop it; while its body is kinematic it
// is held where it is.
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class Rigidbody;
}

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
  bool loopPath = false;                    // after the last waypoint, the first again
  float mf_TurnSpeed = 30;                  // a sailed ship's fastest turn, degrees per second
  engine::Transform* _transform = nullptr;  // own transform, cached when it starts

  void Start() override;
  void Update() override;

  void OnRequestToSetInitialPosition();

 private:
  void Sail(const engine::Vec3& goal);
  engine::Rigidbody* body_ = nullptr;
};

}  // namespace harbour
