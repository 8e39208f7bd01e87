#pragma once
// Chooses which of the two level cameras is live: the follow camera (fixed views) or the
// swipe orbit camera. Exactly one of them is enabled after each operation.
#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace harbour {

class CameraFollow;
class CraneCameraControl;

class CameViewManager : public engine::Component {
 public:
  static CameViewManager* Instance;
  engine::Ref<CameraFollow> view_Cam;
  engine::Ref<CraneCameraControl> Swipe_Cam;
  std::int32_t Count = 0;  // camera-button presses in this cycle, 0 to 3

  void Start() override;
  void OnDestroyed() override;

  void DoorOpenCam();
  void DoorCloseCam();
  void Enable_Camms();
};

}  // namespace harbour
