/*
 * Switches by enabling one camera component and disabling the other, so every change has to write
 * both. Start publishes Instance and begins with the follow camera; the door calls pick a camera
 * outright, while Enable_Camms steps through a cycle of button presses.
 */
#include "game/missions/CameViewManager.h"

#include "engine/data/Registry.h"
#include "game/ship/CameraFollow.h"
#include "game/ship/CraneCameraControl.h"

namespace harbour {

CameViewManager* CameViewManager::Instance = nullptr;

namespace {
// A camera that is not assigned is skipped, so the other one still switches.
template <class T>
void Enable(const engine::Ref<T>& camera, bool on) {
  if (camera) camera->SetEnabled(on);
}
}  // namespace

void CameViewManager::Start() {
  Instance = this;
  Enable(view_Cam, true);
  Enable(Swipe_Cam, false);
  Count = 0;
}

void CameViewManager::OnDestroyed() {
  if (Instance == this) Instance = nullptr;
}

// The door calls leave Count alone, so the button's cycle resumes at the press it had reached.
void CameViewManager::DoorOpenCam() {
  Enable(view_Cam, true);
  Enable(Swipe_Cam, false);
}

void CameViewManager::DoorCloseCam() {
  Enable(view_Cam, false);
  Enable(Swipe_Cam, true);
}

// First press of a cycle: the follow camera; fourth: back to the orbit camera.
void CameViewManager::Enable_Camms() {
  // The second and third presses only count here. The fourth raises Count from 3 to 4, which
  // switches back and restarts the cycle at 0.
  int before = Count++;
  if (before == 0) {
    Enable(view_Cam, true);
    Enable(Swipe_Cam, false);
  }
  if (Count == 4) {
    Enable(view_Cam, false);
    Enable(Swipe_Cam, true);
    Count = 0;
  }
}

ENGINE_COMPONENT(CameViewManager) {
  r.Field("view_Cam", &CameViewManager::view_Cam);
  r.Field("Swipe_Cam", &CameViewManager::Swipe_Cam);
  r.Field("Count", &CameViewManager::Count);
  r.Op("DoorOpenCam", &CameViewManager::DoorOpenCam);
  r.Op("DoorCloseCam", &CameViewManager::DoorCloseCam);
  r.Op("Enable_Camms", &CameViewManager::Enable_Camms);
}

}  // namespace harbour
