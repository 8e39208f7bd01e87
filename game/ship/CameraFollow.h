#pragma once
// The level camera's five fixed views of the ship, placed every physics step:
// 1 chase from the anchor, 2 bridge, 3 high view, 4 door view, 5 fixed chase (the start).
// The camera button cycles 1 → 2 → 3 → 4 → 1; the piers switch to the door view.
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Layers.h"

namespace harbour {

class CameraFollow : public engine::Component {
 public:
  engine::Ref<engine::Transform> Player1;
  static int camviewvalue;
  engine::Ref<engine::GameObject> CubeCamara;   // "CubeCamera": anchor of views 1 and 3
  engine::Ref<engine::GameObject> Door_Camara;  // "DoorCamera"
  engine::Ref<engine::GameObject> FrontCam;     // "FrontCam": bridge pose, aim of view 3
  engine::Ref<engine::GameObject> Door;         // tagged "Door", passenger mode only
  engine::Ref<engine::GameObject> Campos;       // "CamPos": the chase marker
  engine::LayerMask obstacleMask{0};            // solids no view may look through

  void OnCreated() override;
  void Start() override;
  void PhysicsStep() override;
  void CameraSwitch();
};

}  // namespace harbour
